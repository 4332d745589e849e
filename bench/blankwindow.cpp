// A window that is mapped and never drawn on, without a background for the X server to fill in,
// as Qt and GTK map theirs: the window watcher's test checks that mapping it is not taken for a
// first paint. Stays until it is ended.
#include <unistd.h>
#include <xcb/xcb.h>

int main() {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_window_t window = xcb_generate_id(x);
    const uint32_t background = XCB_BACK_PIXMAP_NONE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 484, 456, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXMAP,
                      &background);
    xcb_map_window(x, window);
    xcb_flush(x);
    pause();
}
