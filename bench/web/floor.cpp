// The floor the page is measured against: one button on a page, built by the same emscripten
// with the same settings as the game.
#include <emscripten.h>

int main() {
    EM_ASM({
        const b = document.createElement('button');
        b.textContent = 'OK';
        document.querySelector('main').append(b);
    });
    return 0;
}
