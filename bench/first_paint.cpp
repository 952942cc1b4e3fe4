// Start-up probe for bench/startup.sh: launches a program on the X display of $DISPLAY and reports when its
// first window was mapped and when that window's pixels were first drawn, in milliseconds from the launch,
// with the processor time the program's threads had used by the drawing:
//     first_paint TIMEOUT_S PROGRAM [ARGS...]   prints   "PID MAP_MS PAINT_MS CPU_MS"   or   "failed: REASON"
// The program is left running (startup.sh reads its idle memory, then stops it); its output goes to the file
// named by $OUTPUT_FILE. A window is "drawn" when
// the X server reports damage to it (the Damage extension reports every change of a window's contents;
// Qt windows have no background of their own, so mapping alone draws nothing). Every top-level window gets
// its damage record as it is created, before it can be drawn, so no drawing is missed.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>

namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time in ms used so far by the live threads of a process (the scheduler's nanosecond counts).
long CpuMillis(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    unsigned long long ns = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long running = 0;
        if (stat >> running)
            ns += running;
    }
    closedir(dir);
    return long(ns / 1000000);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_paint TIMEOUT_S PROGRAM [ARGS...]\n");
        return 2;
    }
    const double timeoutMs = std::atof(argv[1]) * 1000;
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::printf("failed: no X display with the Damage extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        // Its output goes to OUTPUT_FILE when set (startup.sh shows it when a start fails), else nowhere: it
        // must not keep the caller's pipe open after this probe has answered.
        const char* output = std::getenv("OUTPUT_FILE");
        const int sink = open(output ? output : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (sink >= 0) {
            dup2(sink, STDOUT_FILENO);
            dup2(sink, STDERR_FILENO);
            close(sink);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    std::set<Window> created;  // the program's top-level windows, each with its damage record
    Window shown = 0;          // the first of them to be mapped
    double mapMs = -1;
    while (MillisSince(start) < timeoutMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::printf("failed: exited before drawing a window\n");
            return 1;
        }
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 5);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            created.insert(event.xcreatewindow.window);
        } else if (event.type == MapNotify && created.count(event.xmap.window) && !shown) {
            shown = event.xmap.window;
            mapMs = MillisSince(start);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (shown && damage->drawable == shown) {
                const double paintMs = MillisSince(start);
                std::printf("%d %.0f %.0f %ld\n", int(pid), mapMs, paintMs, CpuMillis(pid));
                return 0;
            }
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::printf("failed: no window drawn within %.0f s\n", timeoutMs / 1000);
    return 1;
}
