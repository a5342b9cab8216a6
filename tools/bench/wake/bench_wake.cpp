// What this machine charges for waking a thread that rests.
//
// The live view's path from the host's write to a repainted board wakes a
// resting thread more often than its floor does: the floor client is woken
// once by its socket, the live view's reading thread too, and then the
// user-interface thread twice more, by the hand-over of the line and by the
// board step's timer 100 ms later. This program measures those wakes alone,
// with nothing else to do: no Qt, no IRC server, no project code.
//
// Three threads and a socket pair. A writer sends a short line every 115 to
// 135 ms (300 lines, or the number the first argument gives, 10 to 1,000).
//   reader  blocks in recv, as the IRC client's reading thread does; it
//           stamps the line, hands it over through an eventfd and waits on a
//           condition variable until the owner has taken it;
//   owner   blocks in poll on the eventfd and a timerfd, as the
//           user-interface thread does; it stamps the hand-over, arms the
//           timerfd 100 ms ahead, releases the reader, and stamps the timer
//           when it fires.
// Medians over the lines:
//   socket     the writer's write -> the reader has the line
//   hand-over  the reader has the line -> the owner has it
//   timer      the owner's 100 ms timer fires, less 100 ms
// The last line: `wake: socket X ms, hand-over Y ms, timer late Z ms`.
// The figures are the machine's own, on a quiet machine: what the live
// view's path pays for its wakes can only be more.

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kTimerNs = 100 * 1000000LL;

std::int64_t monotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void sleepUntil(std::int64_t ns)
{
    const timespec until{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

double medianMs(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2) / 1e6;
}

double p99Ms(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)] / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    int count = 300;
    if (argc > 1) {
        count = std::atoi(argv[1]);
        if (count < 10 || count > 1000) {
            std::fprintf(stderr, "bench_wake: the number of lines is 10 to 1000\n");
            return 1;
        }
    }
    int pair[2];
    const int handOver = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0 || handOver < 0 || timer < 0) {
        std::perror("bench_wake");
        return 1;
    }

    const auto lines = size_t(count);
    std::vector<std::int64_t> written(lines, 0), received(lines, 0), handed(lines, 0), armed(lines, 0),
        fired(lines, 0);

    std::mutex mutex;
    std::condition_variable taken;
    int pending = -1; // the line with the owner, guarded by mutex

    std::thread owner([&] {
        pollfd waits[2] = {{handOver, POLLIN, 0}, {timer, POLLIN, 0}};
        int current = -1;
        int done = 0; // timers fired
        while (done < count) {
            if (::poll(waits, 2, 5000) <= 0)
                break;
            std::uint64_t value = 0;
            if ((waits[1].revents & POLLIN) && ::read(timer, &value, sizeof value) == ssize_t(sizeof value)
                && current >= 0) {
                fired[size_t(current)] = monotonicNs();
                ++done;
            }
            if ((waits[0].revents & POLLIN) && ::read(handOver, &value, sizeof value) == ssize_t(sizeof value)) {
                std::lock_guard lock(mutex);
                current = pending;
                handed[size_t(current)] = monotonicNs();
                const itimerspec due{{0, 0}, {0, long(kTimerNs)}};
                armed[size_t(current)] = monotonicNs();
                ::timerfd_settime(timer, 0, &due, nullptr);
                pending = -1;
            }
            taken.notify_one();
        }
    });
    std::thread reader([&] {
        for (int n = 0; n < count; ++n) {
            std::uint32_t number = 0;
            if (::recv(pair[1], &number, sizeof number, MSG_WAITALL) != ssize_t(sizeof number) || number >= lines)
                break;
            received[number] = monotonicNs();
            std::unique_lock lock(mutex);
            pending = int(number);
            const std::uint64_t one = 1;
            if (::write(handOver, &one, sizeof one) != ssize_t(sizeof one))
                break;
            taken.wait(lock, [&] { return pending < 0; });
        }
    });

    std::mt19937 paceRng(7);
    std::uniform_int_distribution<int> pace(115 * 1000, 135 * 1000);
    std::int64_t at = monotonicNs() + 300 * 1000000LL;
    for (std::uint32_t n = 0; n < std::uint32_t(count); ++n) {
        sleepUntil(at);
        written[n] = monotonicNs();
        if (::send(pair[0], &n, sizeof n, 0) != ssize_t(sizeof n))
            break;
        at += std::int64_t(pace(paceRng)) * 1000;
    }
    reader.join();
    owner.join();

    std::vector<double> socket, hand, late;
    for (size_t n = 0; n < lines; ++n) {
        if (received[n])
            socket.push_back(double(received[n] - written[n]));
        if (handed[n])
            hand.push_back(double(handed[n] - received[n]));
        if (fired[n])
            late.push_back(double(fired[n] - armed[n] - kTimerNs));
    }
    std::printf("wake: %d lines, one every 115-135 ms\n", count);
    std::printf("  %-44s median %6.3f ms, p99 %6.3f ms (%zu)\n", "socket: write -> the reader has the line",
                medianMs(socket), p99Ms(socket), socket.size());
    std::printf("  %-44s median %6.3f ms, p99 %6.3f ms (%zu)\n", "hand-over: reader -> owner", medianMs(hand),
                p99Ms(hand), hand.size());
    std::printf("  %-44s median %6.3f ms, p99 %6.3f ms (%zu)\n", "timer: the owner's 100 ms timer, late by",
                medianMs(late), p99Ms(late), late.size());
    if (socket.size() < lines * 9 / 10 || late.size() < lines * 9 / 10) {
        std::fprintf(stderr, "bench_wake: too few lines measured\n");
        return 1;
    }
    std::printf("wake: socket %.3f ms, hand-over %.3f ms, timer late %.3f ms\n", medianMs(socket), medianMs(hand),
                medianMs(late));
    return 0;
}
