// Every picture of the game, drawn from the way it is composed rather than stored by hand.
#pragma once

#include "IndexedImage.h"

// The four lamp pictures, named like their holders on the board window.
enum class LampKind { GroenDonker, GroenLicht, RoodDonker, RoodLicht };

// An 18 x 18 round lamp, dark or lit, sunk into a silver square.
IndexedImage DrawLamp(LampKind kind);

// Frame n (1 to 21) of the start-up animation: the ball inside the green frame, moving one pixel to
// the left from each frame to the next.
IndexedImage DrawFrame(int n);

// The About dialog's still picture: the frame with the ball in the middle.
IndexedImage DrawAboutPicture();

// The application icon: a raised grey disc with an engraved "t", see-through around the disc and in
// the letter.
IconImage DrawMainIcon();

// The About dialog's icon: the motif of the frames in small, every pixel opaque.
IconImage DrawAboutIcon();
