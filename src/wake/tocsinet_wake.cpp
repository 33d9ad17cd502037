// tocsinet-wake: holds one kernel wake-alarm timer for Tocsinet, so that a
// suspended laptop comes up shortly before its alarm rings.
//
// It carries one file capability, CAP_WAKE_ALARM, and does nothing else with
// it: no other programs, nothing read from the environment, no file but
// logind's record of who is at the machine. It only talks over its standard
// input and output, one line at a time; every other descriptor it inherits
// is closed first.
//
// Run with the capability gained from its file (secure execution), it serves
// only a user with an active session on one of the machine's own seats: the
// person at its screen and keyboard, as logind's "allow_active" has it. A
// remote login, a background session or an account with no session at all
// may not keep the machine awake or wake it. A caller that holds the
// capability already (root) is served whatever its session.
//
// Protocol (every line ends with '\n'):
//   at start      -> "ready"              the wake timer exists
//                    "ready no-rtc"       it exists, but the kernel has no RTC
//                                         alarm able to wake the machine
//                    "error permission"   no CAP_WAKE_ALARM; exits with 1
//                    "error no-local-session"
//                                         the caller is not the user active at
//                                         the machine's own seat; exits with 1
//                    "error unsupported"  no alarm clock here; exits with 1
//   "N"           -> "armed N"            N whole seconds from now, 1 <= N <=
//                                         999999999; replaces any earlier time
//   "cancel"      -> "cancelled"          no wake any more
//   anything else -> "error bad-line"     and nothing else happens
//   the timer goes off -> "fired"
//   end of input: exits with 0 at once (the timer goes with it).
//
// `tocsinet-wake --check` creates the timer, prints the first line and exits:
// 0 after "ready", 2 after "ready no-rtc", 1 after an error.
//
// The timer is CLOCK_BOOTTIME_ALARM (it counts the time spent suspended, and
// is armed relative to now), or CLOCK_REALTIME_ALARM on a kernel without it.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include <poll.h>
#include <sys/auxv.h>
#include <sys/timerfd.h>
#include <systemd/sd-login.h>
#include <unistd.h>

namespace {

constexpr std::size_t maxLine = 32;
constexpr std::int64_t maxSeconds = 999'999'999;

// Writes one whole line to standard output; false when nobody listens.
bool say(std::string_view text)
{
    char line[maxLine + 16];
    if (text.size() > maxLine)
        return false;
    text.copy(line, text.size());
    line[text.size()] = '\n';
    std::size_t done = 0;
    const std::size_t size = text.size() + 1;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, line + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "N" with 1 <= N <= maxSeconds, digits only; 0 otherwise.
std::int64_t parseSeconds(std::string_view line)
{
    if (line.empty() || line.size() > 9)
        return 0;
    std::int64_t seconds = 0;
    for (const char c : line) {
        if (c < '0' || c > '9')
            return 0;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds <= maxSeconds ? seconds : 0;
}

// Whether `user` has the session in front on one of the machine's own seats.
// logind keeps the seats where a user's session is the active one in its
// state files, which sd-login reads; remote sessions have no seat.
bool activeAtASeat(uid_t user)
{
    return ::sd_uid_get_seats(user, 1, nullptr) > 0;
}

bool arm(int timer, std::int64_t seconds)
{
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(seconds);
    return ::timerfd_settime(timer, 0, &when, nullptr) == 0;
}

// Answers one line of input.
void answer(int timer, std::string_view line)
{
    if (line == "cancel") {
        say(arm(timer, 0) ? "cancelled" : "error cancel");
        return;
    }
    const std::int64_t seconds = parseSeconds(line);
    if (seconds == 0) {
        say("error bad-line");
        return;
    }
    if (!arm(timer, seconds)) {
        say("error arm");
        return;
    }
    char text[maxLine] = "armed ";
    std::size_t size = 6;
    char digits[10];
    std::size_t count = 0;
    for (std::int64_t rest = seconds; rest > 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    while (count > 0)
        text[size++] = digits[--count];
    say(std::string_view(text, size));
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing the caller left open comes along (Linux 5.9 and later; an older
    // kernel leaves them, which the protocol does not need either).
    ::close_range(3, ~0U, 0);
    const bool checkOnly = argc == 2 && std::string_view(argv[1]) == "--check";
    if (argc > 2 || (argc == 2 && !checkOnly)) {
        static constexpr std::string_view usage = "usage: tocsinet-wake [--check]\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, usage.data(), usage.size());
        return 2;
    }
    // A reader that went away is seen as a failed write, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);

    if (::getauxval(AT_SECURE) != 0 && !activeAtASeat(::getuid())) {
        say("error no-local-session");
        return 1;
    }

    clockid_t clock = CLOCK_BOOTTIME_ALARM;
    int timer = ::timerfd_create(clock, TFD_CLOEXEC | TFD_NONBLOCK);
    if (timer < 0 && errno == EINVAL) {
        clock = CLOCK_REALTIME_ALARM;
        timer = ::timerfd_create(clock, TFD_CLOEXEC | TFD_NONBLOCK);
    }
    if (timer < 0) {
        say(errno == EPERM ? "error permission" : "error unsupported");
        return 1;
    }
    // The alarm clocks have a resolution only where an RTC can wake the machine.
    timespec resolution{};
    const bool canWake = ::clock_getres(clock, &resolution) == 0;
    if (!say(canWake ? "ready" : "ready no-rtc"))
        return 1;
    if (checkOnly)
        return canWake ? 0 : 2;

    char line[maxLine];
    std::size_t length = 0;
    bool tooLong = false;
    for (;;) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {timer, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (watched[1].revents & POLLIN) {
            std::uint64_t expirations = 0;
            if (::read(timer, &expirations, sizeof expirations) == sizeof expirations && !say("fired"))
                return 0;
        }
        if (watched[0].revents == 0)
            continue;
        char input[256];
        const ssize_t n = ::read(STDIN_FILENO, input, sizeof input);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return 0; // end of input: no wake wanted any more
        for (ssize_t i = 0; i < n; ++i) {
            const char c = input[i];
            if (c != '\n') {
                if (length < maxLine)
                    line[length++] = c;
                else
                    tooLong = true;
                continue;
            }
            if (tooLong)
                say("error bad-line");
            else
                answer(timer, std::string_view(line, length));
            length = 0;
            tooLong = false;
        }
    }
}
