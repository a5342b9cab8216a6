// bench_startup [runs]: starts the client's start-up probe and the one-window
// floor program in turn (A B A B ...), and reports for each the median time
// from process start to the first paint of its window and the median peak
// resident memory, and the ratios of the medians. A third program, one window
// with one line of text, runs in the same rotation for reference: it shows
// what the font set-up alone costs, which the bare floor never pays.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Sample {
    double milliseconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Sample runOnce(const char *path)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const long long started = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Qt's start-up notices would only clutter the figures.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDERR_FILENO);
        execl(path, path, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Sample sample;
    const long long shown = std::atoll(text.c_str());
    sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown > started;
    sample.milliseconds = double(shown - started) / 1e6;
    sample.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (int i = 0; i < 2; ++i) { // warm the file cache
        runOnce(PROBE_PATH);
        runOnce(FLOOR_PATH);
        runOnce(TEXT_FLOOR_PATH);
    }
    std::vector<double> clientTime, clientMemory, floorTime, floorMemory, textTime, textMemory;
    for (int i = 0; i < runs; ++i) {
        const Sample client = runOnce(PROBE_PATH);
        const Sample floor = runOnce(FLOOR_PATH);
        const Sample text = runOnce(TEXT_FLOOR_PATH);
        if (!client.ok || !floor.ok || !text.ok) {
            std::fprintf(stderr, "startup: a run failed\n");
            return 1;
        }
        clientTime.push_back(client.milliseconds);
        clientMemory.push_back(client.peakMiB);
        floorTime.push_back(floor.milliseconds);
        floorMemory.push_back(floor.peakMiB);
        textTime.push_back(text.milliseconds);
        textMemory.push_back(text.peakMiB);
    }
    const double ct = median(clientTime), cm = median(clientMemory);
    const double ft = median(floorTime), fm = median(floorMemory);
    const double tt = median(textTime), tm = median(textMemory);
    std::printf("startup: %d runs each, in rotation, offscreen platform; medians\n", runs);
    std::printf("  voreravu               time to window shown %8.1f ms   peak memory %7.1f MiB\n", ct, cm);
    std::printf("  one window             time to window shown %8.1f ms   peak memory %7.1f MiB\n", ft, fm);
    std::printf("  one window, one text   time to window shown %8.1f ms   peak memory %7.1f MiB\n", tt, tm);
    std::printf("  against the window with text: time ratio %.2f, memory ratio %.2f\n", ct / tt, cm / tm);
    std::printf("startup: time ratio %.2f, memory ratio %.2f\n", ct / ft, cm / fm);
    return 0;
}
