// The start code, shared by the game's executable and the tests that run the game whole.
#pragma once

// Creates the three windows in their order and runs the game until it ends.
void RunStartCode();
