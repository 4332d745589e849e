// Starts a program and watches its windows from outside, as the X server sees them: when its first
// top-level window is mapped, when that window is first drawn on, and how much memory it holds.
//
//   xwatch [--rss-after MS] [--timeout MS] [--lag MS] -- PROGRAM [ARGUMENTS...]
//
// Prints, one per line and as soon as each is known:
//   pid=N            the program's process id
//   map_ms=T         its first top-level window mapped, T milliseconds after the fork
//   paint_ms=T       the first drawing into that window (XDamage), after the fork
//   cpu_to_paint_ms=T  CPU time its threads had used by then, which other load on the
//                      machine does not stretch
//   rss_kb=N         its resident memory MS milliseconds after the fork (default 2000)
//   ready            all of the above are in; the program runs on
// then waits for the program to end and exits with 0, or with 1 and a message on standard error
// when the program ends or the timeout passes before everything was seen. The program gets
// nothing from us: no argument, no environment variable.
//
// All the watcher listens to is asked for before the fork, so what it finds does not depend on
// how soon it reads the notices: the X server queues them in the order things happened, however
// late we read them. --lag MS reads every batch of notices MS late, as a watcher the machine
// starves of CPU does; its own test checks that the first paint is still found then.
//
// Meant for a server without a window manager: a manager's frames would be taken for the
// program's windows.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "xwatch: %s\n", message.c_str());
    std::exit(1);
}

// Resident set size from /proc, in kilobytes; nullopt once the process is gone.
std::optional<long> ResidentKb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return std::nullopt;
    }
    char line[256];
    std::optional<long> kb;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(file);
    return kb;
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Within(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The windows made on the root since the program started, where they lie on the screen and in
// what order they are stacked, from the root's substructure notices. It tells which window a
// drawing the root's DAMAGE object reports went into: the server reports each drawing clipped
// to what is visible of the window drawn into, so a drawing into a window never lies wholly
// within a mapped window stacked above it, and a drawing into that window above always does.
class TopLevels {
public:
    struct Window {
        Box outer; // with its border, in root coordinates
        int border = 0;
        bool overrideRedirect = false;
        bool mapped = false;
    };

    void Created(const xcb_create_notify_event_t& e) {
        windows_[e.window] = {
            {e.x, e.y, e.width + 2 * e.border_width, e.height + 2 * e.border_width},
            e.border_width,
            e.override_redirect != 0,
            false};
        stacking_.push_back(e.window); // a new window goes on top of its siblings
    }

    void Configured(const xcb_configure_notify_event_t& e) {
        const auto found = windows_.find(e.window);
        if (found == windows_.end()) {
            return;
        }
        found->second.outer = {e.x, e.y, e.width + 2 * e.border_width,
                               e.height + 2 * e.border_width};
        found->second.border = e.border_width;
        // Every notice names the sibling right below the window, so a move restacks it in place.
        // A sibling we never saw made was there before the program, below what it made.
        std::erase(stacking_, e.window);
        const auto below = std::find(stacking_.begin(), stacking_.end(), e.above_sibling);
        stacking_.insert(below == stacking_.end() ? stacking_.begin() : below + 1, e.window);
    }

    void Destroyed(xcb_window_t window) {
        windows_.erase(window);
        std::erase(stacking_, window);
    }

    Window* Find(xcb_window_t window) {
        const auto found = windows_.find(window);
        return found == windows_.end() ? nullptr : &found->second;
    }

    // Whether a drawing the root's DAMAGE reported, at AREA, went into WINDOW.
    bool DrawnInto(xcb_window_t window, const Box& area) const {
        const auto found = windows_.find(window);
        if (found == windows_.end()) {
            return false;
        }
        const Window& target = found->second;
        const Box inside{target.outer.x + target.border, target.outer.y + target.border,
                         target.outer.width - 2 * target.border,
                         target.outer.height - 2 * target.border};
        if (!Overlap(area, inside)) {
            return false;
        }
        auto above = std::find(stacking_.begin(), stacking_.end(), window);
        for (++above; above != stacking_.end(); ++above) {
            const Window& other = windows_.at(*above);
            if (other.mapped && Within(area, other.outer)) {
                return false;
            }
        }
        return true;
    }

private:
    std::map<xcb_window_t, Window> windows_;
    std::vector<xcb_window_t> stacking_; // bottom to top
};

// CPU time all threads of the process have used so far, in milliseconds; nullopt once it is gone.
std::optional<double> CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        FILE* file = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        if (file != nullptr) {
            unsigned long long runNs = 0;
            if (std::fscanf(file, "%llu", &runNs) == 1) {
                ns += static_cast<double>(runNs);
            }
            std::fclose(file);
        }
    }
    closedir(dir);
    return ns / 1e6;
}

struct Options {
    double rssAfterMs = 2000;
    double timeoutMs = 30000;
    double lagMs = 0;
    char** command = nullptr;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            Fail("option " + name + " needs a value");
        }
        char* end = nullptr;
        const double value = std::strtod(argv[++i], &end);
        if (*end != '\0' || value <= 0) {
            Fail("option " + name + " needs a positive number of milliseconds");
        }
        if (name == "--rss-after") {
            options.rssAfterMs = value;
        } else if (name == "--timeout") {
            options.timeoutMs = value;
        } else if (name == "--lag") {
            options.lagMs = value;
        } else {
            Fail("unknown option " + name);
        }
    }
    if (i + 1 >= argc) {
        Fail("usage: xwatch [--rss-after MS] [--timeout MS] [--lag MS] -- PROGRAM [ARGUMENTS...]");
    }
    options.command = argv + i + 1;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x) != 0) {
        Fail("cannot connect to the X server in DISPLAY");
    }
    const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(x, &xcb_damage_id);
    if (damageExt == nullptr || !damageExt->present) {
        Fail("the X server has no DAMAGE extension");
    }
    xcb_damage_query_version_reply_t* version =
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr);
    std::free(version);

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    // Listen before the program starts, so nothing it does goes unseen however late we read of
    // it: its windows as they are made, stacked, moved and mapped, and every drawing on the
    // screen. A DAMAGE object made on a window only once we have heard of the window would miss
    // what was drawn before, and one made before the window is mapped reports the mapping itself
    // as damage; on the root there is no such window to wait for, and the server fills nothing in
    // when it maps a window without a background, as Qt and GTK make theirs.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        Fail("cannot listen to the root window");
    }
    if (xcb_generic_error_t* error = xcb_request_check(
            x, xcb_damage_create_checked(x, xcb_generate_id(x), root,
                                         XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES))) {
        std::free(error);
        Fail("cannot watch the screen for damage");
    }

    std::fflush(stdout);
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) {
        Fail(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(x));
        execvp(options.command[0], options.command);
        std::fprintf(stderr, "xwatch: cannot start %s: %s\n", options.command[0],
                     std::strerror(errno));
        _exit(127);
    }
    std::printf("pid=%d\n", pid);
    std::fflush(stdout);

    TopLevels topLevels;
    xcb_window_t mapped = XCB_NONE;
    std::optional<double> mapMs, paintMs;
    std::optional<long> rssKb;
    bool childGone = false;
    int childStatus = 0;
    // What was not seen, for the message when the program ends or the time runs out first.
    const auto missing = [&] {
        char window[128];
        std::snprintf(window, sizeof window, "its first window (0x%x, mapped after %.1f ms)",
                      mapped, mapMs.value_or(0));
        return !mapMs     ? std::string("it mapped no top-level window")
               : !paintMs ? std::string(window) + " was never drawn on"
                          : std::string("its memory was not read yet");
    };

    while (!(mapMs && paintMs && rssKb)) {
        const double now = NowMs();
        if (!rssKb && now - start >= options.rssAfterMs) {
            rssKb = ResidentKb(pid);
            if (!rssKb) {
                Fail("the program ended before its memory could be read");
            }
            std::printf("rss_kb=%ld\n", *rssKb);
            std::fflush(stdout);
        }
        if (now - start > options.timeoutMs) {
            kill(pid, SIGKILL);
            Fail("timed out after " + std::to_string(static_cast<long>(options.timeoutMs)) +
                 " ms: " + missing());
        }
        if (!childGone && waitpid(pid, &childStatus, WNOHANG) == pid) {
            childGone = true;
        }
        if (childGone) {
            Fail("the program ended before it was all seen: " + missing());
        }

        // Every event is timed the moment it is read; the poll wakes us for each.
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        double wait = rssKb ? 50 : std::min(50.0, options.rssAfterMs - (now - start));
        if (poll(&fd, 1, static_cast<int>(std::max(1.0, wait))) > 0 && options.lagMs > 0) {
            usleep(static_cast<useconds_t>(options.lagMs * 1000));
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const double at = NowMs() - start;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent == root) {
                    topLevels.Created(*create);
                }
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                topLevels.Configured(*reinterpret_cast<xcb_configure_notify_event_t*>(event));
            } else if (type == XCB_DESTROY_NOTIFY) {
                topLevels.Destroyed(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            } else if (type == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (TopLevels::Window* window = topLevels.Find(map->window)) {
                    window->mapped = true;
                    if (!mapMs && !window->overrideRedirect) {
                        mapMs = at;
                        mapped = map->window;
                        std::printf("map_ms=%.1f\n", at);
                        std::fflush(stdout);
                    }
                }
            } else if (type == XCB_UNMAP_NOTIFY) {
                auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                if (TopLevels::Window* window = topLevels.Find(unmap->window)) {
                    window->mapped = false;
                }
            } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                const Box area{damage->area.x, damage->area.y, damage->area.width,
                               damage->area.height};
                if (mapMs && !paintMs && topLevels.DrawnInto(mapped, area)) {
                    paintMs = at;
                    std::printf("paint_ms=%.1f\n", at);
                    if (const std::optional<double> cpu = CpuMs(pid)) {
                        std::printf("cpu_to_paint_ms=%.1f\n", *cpu);
                    }
                    std::fflush(stdout);
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(x) != 0) {
            Fail("lost the connection to the X server");
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    xcb_disconnect(x);

    if (!childGone) {
        while (waitpid(pid, &childStatus, 0) < 0 && errno == EINTR) {
        }
    }
    return 0;
}
