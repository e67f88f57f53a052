// startup-watch: starts a program and measures how long it takes until its windows are on
// screen, as a user would see it.
//
//   startup-watch [--title TEXT] [--windows N] [--timeout SECONDS] [--settle SECONDS] [--verbose]
//                 -- PROGRAM [ARGS...]
//
// It connects to $DISPLAY first and listens on the root window for MapNotify
// (SubstructureNotify), then forks and execs PROGRAM, so the start time is exact. A
// reparenting window manager maps its frame, not the program's window: the program's window
// is looked for inside the frame (by _NET_WM_NAME or WM_NAME, by default the program's main
// window title, "QZ Kelvarin v1.0").
// When N distinct windows with that title are viewable (default 2: the main window and the
// frameless dialog), it records the time since exec and the program's on-CPU time, waits
// --settle seconds (default 1), reads the peak resident set (VmHWM), ends the program
// (SIGTERM, then SIGKILL) and prints one line on stdout (the program's own output goes to
// stderr):
//
//   mapped_ms=104.31 cpu_ms=97.52 cpu_tick_ms=100 vmhwm_kb=37212
//
// cpu_ms is the process CPU clock (all threads, nanosecond resolution); cpu_tick_ms is
// utime+stime from /proc/<pid>/stat (clock-tick resolution), for comparison. On a timeout,
// an early exit of the program or an X error it prints the reason on stderr and exits 1.
// --verbose reports on stderr when the program starts (CLOCK_MONOTONIC, to line it up with
// timing prints of the program's own) and each window it counts, with its size.

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "startup-watch: %s\n", message.c_str());
    std::exit(1);
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

class Watcher
{
public:
    Watcher(xcb_connection_t* connection, std::string title, bool verbose)
        : m_c(connection), m_title(std::move(title)), m_verbose(verbose)
    {
        m_netWmName = atom("_NET_WM_NAME");
    }

    // Counts the window (or, for a frame, the program's window inside it) if it carries the
    // title and is viewable; a window with the title that is not viewable yet is watched
    // until it is mapped.
    void examine(xcb_window_t window, int depth = 0)
    {
        if (hasTitle(window)) {
            if (isViewable(window)) {
                count(window);
            } else if (m_watched.insert(window).second) {
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
                // It may have been mapped between the check and the request.
                if (isViewable(window))
                    count(window);
            }
            return;
        }
        if (depth >= 3)
            return;
        auto tree = reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr));
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int i = 0; i < count; ++i)
            examine(children[i], depth + 1);
    }

    std::size_t found() const { return m_found.size(); }
    // When the program was started, for --verbose.
    void setStart(double start) { m_start = start; }

private:
    void count(xcb_window_t window)
    {
        if (!m_found.insert(window).second || !m_verbose)
            return;
        auto g = reply(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
        std::fprintf(stderr, "startup-watch: window 0x%x (%d x %d) viewable at %.2f ms\n", window,
                     g ? g->width : 0, g ? g->height : 0, nowMs() - m_start);
    }

    xcb_atom_t atom(const char* name)
    {
        auto r = reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    std::optional<std::string> property(xcb_window_t window, xcb_atom_t name)
    {
        auto r = reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
        if (!r || r->format != 8)
            return std::nullopt;
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
    }

    bool hasTitle(xcb_window_t window)
    {
        if (m_netWmName != XCB_ATOM_NONE)
            if (auto name = property(window, m_netWmName))
                return *name == m_title;
        const auto name = property(window, XCB_ATOM_WM_NAME);
        return name && *name == m_title;
    }

    bool isViewable(xcb_window_t window)
    {
        auto r = reply(xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
        return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    xcb_connection_t* m_c;
    std::string m_title;
    double m_start = 0;
    bool m_verbose;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    std::set<xcb_window_t> m_found;
    std::set<xcb_window_t> m_watched;
};

// utime + stime of the process in milliseconds (fields 14 and 15 of /proc/<pid>/stat).
long tickCpuMs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces: count fields after its closing bracket.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int index = 3; rest >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        else if (index == 15) {
            stime = std::stol(field);
            return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
        }
    }
    return -1;
}

// A "Key:   value kB" line of /proc/<pid>/status, in kB.
long statusKb(pid_t pid, const std::string& key)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Ends the program: SIGTERM, then SIGKILL after two seconds. Returns once it is reaped.
void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void usage()
{
    std::fprintf(stderr, "usage: startup-watch [--title TEXT] [--windows N] [--timeout SECONDS] "
                         "[--settle SECONDS] [--verbose] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[])
{
    std::string title = KELVARIN_WINDOW_TITLE;
    std::size_t windows = 2;
    double timeoutS = 30;
    double settleS = 1;
    bool verbose = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--verbose") {
            verbose = true;
            continue;
        }
        if (first + 1 >= argc)
            usage();
        if (arg == "--title")
            title = argv[++first];
        else if (arg == "--windows")
            windows = std::strtoul(argv[++first], nullptr, 10);
        else if (arg == "--timeout")
            timeoutS = std::atof(argv[++first]);
        else if (arg == "--settle")
            settleS = std::atof(argv[++first]);
        else
            usage();
    }
    if (first >= argc || windows == 0)
        usage();

    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c))
        fail("cannot connect to the X display (is DISPLAY set?)");
    // The program must not inherit the watcher's connection.
    fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (auto error = reply(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))))
        fail("cannot listen on the root window");
    Watcher watcher(c, title, verbose);

    const double start = nowMs();
    watcher.setStart(start);
    if (verbose)
        std::fprintf(stderr, "startup-watch: starting the program at %.2f ms of CLOCK_MONOTONIC\n", start);
    const pid_t pid = fork();
    if (pid < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // Whatever the program prints goes to stderr; stdout carries only the result line.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "startup-watch: cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    const int fd = xcb_get_file_descriptor(c);
    double mappedAt = 0;
    while (watcher.found() < windows) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                watcher.examine(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            if (watcher.found() >= windows)
                break;
        }
        if (watcher.found() >= windows) {
            mappedAt = nowMs();
            break;
        }
        if (xcb_connection_has_error(c)) {
            endProgram(pid);
            fail("the X connection broke");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fail("the program ended before " + std::to_string(windows) + " windows titled \"" + title +
                 "\" were mapped (" + std::to_string(watcher.found()) + " were)");
        const double left = start + timeoutS * 1e3 - nowMs();
        if (left <= 0) {
            endProgram(pid);
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", timeoutS);
            fail(std::string("timed out after ") + seconds + " s: " + std::to_string(watcher.found()) +
                 " of " + std::to_string(windows) + " windows titled \"" + title + "\" mapped");
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left < 50 ? left + 1 : 50));
    }

    // The process CPU clock counts every thread, those that have ended included.
    clockid_t cpuClock{};
    double cpuMs = -1;
    if (clock_getcpuclockid(pid, &cpuClock) == 0) {
        timespec ts{};
        if (clock_gettime(cpuClock, &ts) == 0)
            cpuMs = static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    }
    const long tickMs = tickCpuMs(pid);

    usleep(static_cast<useconds_t>(settleS * 1e6));
    const long hwm = statusKb(pid, "VmHWM");
    endProgram(pid);
    xcb_disconnect(c);

    std::printf("mapped_ms=%.2f cpu_ms=%.2f cpu_tick_ms=%ld vmhwm_kb=%ld\n", mappedAt - start, cpuMs, tickMs,
                hwm);
    return 0;
}
