// bench_startup [runs]: starts the client's start-up probe, the floor of one
// window with one line of text and the bare one-window floor in turn
// (A B C A B C ...), and reports for each the median time from process start
// to its reading and the median peak resident memory. The client's reading
// is taken when it is ready for a click: its main window has painted and its
// hidden windows exist. A floor's reading is taken after its window's first
// paint. Every real window draws text, and the first text pays Qt's font
// set-up, which the bare window never pays: the client is judged against
// the window with text, by the ratios of the medians on the last line,
//   startup: time ratio X, memory ratio Y
// and the bare window stays in the output for information.
//
// The programs run with a cache folder of their own (XDG_CACHE_HOME), made
// for this run and removed after it: the client's program folder, its lock
// and its clean-up live there, and no client the user runs meanwhile holds
// the probe's lock.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Sample {
    double milliseconds = 0;
    double processorMilliseconds = 0;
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
    long long shown = 0, used = 0;
    const bool read = std::sscanf(text.c_str(), "%lld %lld", &shown, &used) == 2;
    sample.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown > started;
    sample.milliseconds = double(shown - started) / 1e6;
    sample.processorMilliseconds = double(used) / 1e6;
    sample.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return sample;
}

int removeEntry(const char *path, const struct stat *, int, FTW *)
{
    return remove(path);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

// One program of the rotation and its samples.
struct Program {
    const char *path;
    const char *label;
    std::vector<double> milliseconds, processorMilliseconds, peakMiB;

    double time() const { return median(milliseconds); }
    double processorTime() const { return median(processorMilliseconds); }
    double memory() const { return median(peakMiB); }
    void print() const
    {
        std::printf("  %-36s %8.1f ms (processor %6.1f ms)   peak memory %7.1f MiB\n", label, time(),
                    processorTime(), memory());
    }
};

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char cacheFolder[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(cacheFolder)) {
        std::perror("startup: mkdtemp");
        return 1;
    }
    setenv("XDG_CACHE_HOME", cacheFolder, 1);
    const auto removeCacheFolder = [&cacheFolder] { nftw(cacheFolder, removeEntry, 16, FTW_DEPTH | FTW_PHYS); };

    Program client{PROBE_PATH, "voreravu, ready for a click", {}, {}, {}};
    Program text{TEXT_FLOOR_PATH, "one window, one text, shown", {}, {}, {}};
    Program bare{FLOOR_PATH, "one window, shown", {}, {}, {}};
    Program *const rotation[] = {&client, &text, &bare};
    for (int i = 0; i < 2; ++i) { // warm the file cache
        for (const Program *program : rotation)
            runOnce(program->path);
    }
    for (int i = 0; i < runs; ++i) {
        for (Program *program : rotation) {
            const Sample sample = runOnce(program->path);
            if (!sample.ok) {
                std::fprintf(stderr, "startup: a run of %s failed\n", program->path);
                removeCacheFolder();
                return 1;
            }
            program->milliseconds.push_back(sample.milliseconds);
            program->processorMilliseconds.push_back(sample.processorMilliseconds);
            program->peakMiB.push_back(sample.peakMiB);
        }
    }
    removeCacheFolder();

    std::printf("startup: %d runs each, in rotation, offscreen platform; medians of the time from process "
                "start\n", runs);
    for (const Program *program : rotation)
        program->print();
    std::printf("  against the bare window (information): time ratio %.2f, memory ratio %.2f\n",
                client.time() / bare.time(), client.memory() / bare.memory());
    std::printf("  processor time against the window with text (information): ratio %.2f\n",
                client.processorTime() / text.processorTime());
    std::printf("startup: time ratio %.2f, memory ratio %.2f\n", client.time() / text.time(),
                client.memory() / text.memory());
    return 0;
}
