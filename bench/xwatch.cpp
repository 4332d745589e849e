// Starts a program and watches its windows from outside, as the X server sees them: when its first
// top-level window is mapped, when that window is first drawn on, and how much memory it holds.
//
//   xwatch [--rss-after MS] [--timeout MS] -- PROGRAM [ARGUMENTS...]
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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <optional>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

// Mapping a window damages it on the server's own account, with nothing drawn yet, while it
// handles the map request. A round trip made right after the map notice puts that damage
// behind us: the program can only draw once it has heard of the map itself, so any damage
// reported later is its own drawing. Nothing queued until then matters any more: the window
// to watch is known.
void SkipServerDamage(xcb_connection_t* x) {
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(x)) {
        std::free(event);
    }
}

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
        } else {
            Fail("unknown option " + name);
        }
    }
    if (i + 1 >= argc) {
        Fail("usage: xwatch [--rss-after MS] [--timeout MS] -- PROGRAM [ARGUMENTS...]");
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
    // Listen before the program starts, so no window it creates goes unseen.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));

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

    std::set<xcb_window_t> candidates; // top-level windows created so far, watched for damage
    xcb_window_t mapped = XCB_NONE;
    std::optional<double> mapMs, paintMs;
    std::optional<long> rssKb;
    bool childGone = false;
    int childStatus = 0;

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
            Fail("timed out before the program's first window was mapped and drawn");
        }
        if (!childGone && waitpid(pid, &childStatus, WNOHANG) == pid) {
            childGone = true;
        }
        if (childGone) {
            Fail("the program ended before its first window was mapped and drawn");
        }

        // Every event is timed the moment it arrives; the poll wakes us for each.
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        double wait = rssKb ? 50 : std::min(50.0, options.rssAfterMs - (now - start));
        poll(&fd, 1, static_cast<int>(std::max(1.0, wait)));
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const double at = NowMs() - start;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent == root && !create->override_redirect) {
                    // Damage is watched from creation on, so a drawing right after mapping
                    // cannot slip past before we listen.
                    candidates.insert(create->window);
                    xcb_damage_create(x, xcb_generate_id(x), create->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(x);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!mapMs && !map->override_redirect && candidates.count(map->window) != 0) {
                    mapMs = at;
                    mapped = map->window;
                    std::printf("map_ms=%.1f\n", at);
                    std::fflush(stdout);
                    SkipServerDamage(x);
                }
            } else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY) {
                auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (mapMs && !paintMs && damage->drawable == mapped) {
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
