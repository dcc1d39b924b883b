// all_levels: race_bench over all 80 levels, one process each, several at once, with the best car
// fully upgraded (car 6, every upgrade at 5) and with car 1 at its starting upgrades.
//   all_levels [--jobs N] [--frames N] [--draw] [--best-only] [--retries N]
// Prints a table and a summary line; exits 1 when a race's process fails, a car's position turns
// NaN or a race does not end within the frame bound (a lost race is reported, not a failure).
// --retries N lets each race_bench retry its race, learning from each loss.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// One race to run and what came back from it. The worker that takes it fills in the last three
// fields, and main reads them only after joining the workers.
struct Run {
    int world = 0, level = 0, car = 0;
    int upgrade = 0;  ///< every upgrade at this level; -1: as a fresh record has them
    std::string output;
    // The raw wait status, not the exit code: an exit with 1 reads as 256 here. It stays -1 when
    // the pipe or the spawn failed.
    int status = -1;
    // Null until a clean exit delivers JSON. Unparsable output gives a discarded value; neither is
    // an object, which is how main recognises a failed process.
    nlohmann::json result;
};

// Runs one race_bench to its end and keeps its stdout.
void runOne(const std::string& bench, Run& run, int frames, bool draw, int retries) {
    // Owns the argument strings; argv below only points into them, so this vector must live until
    // the spawn.
    std::vector<std::string> args = {bench,
                                     "--world",
                                     std::to_string(run.world),
                                     "--level",
                                     std::to_string(run.level),
                                     "--car",
                                     std::to_string(run.car),
                                     "--frames",
                                     std::to_string(frames),
                                     "--retries",
                                     std::to_string(retries)};
    // With -1 the flags are left out, and race_bench keeps the upgrades of a fresh record.
    if (run.upgrade >= 0)
        for (const char* part : {"--engine", "--suspension", "--tires"}) {
            args.push_back(part);
            args.push_back(std::to_string(run.upgrade));
        }
    if (!draw) args.push_back("--no-draw");
    // The pointers are taken only once args is complete, since a later push_back could move the
    // strings. The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Straight to the program, no shell between: its stdout through a pipe, stderr dropped.
    int out[2];
    // Other workers spawn at the same moment. Without close-on-exec their children would inherit
    // this write end, and the read loop below would not see the end of the output until they had
    // ended too.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on stdout does not carry the close-on-exec flag, so it is the one pipe end
    // that survives into race_bench.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and takes the path as it is,
    // without searching PATH.
    const int spawned = posix_spawn(&pid, bench.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return;
    }
    char buffer[4096];
    // A read of 0 means that no write end is open any more, which is why the parent closed its own
    // first. Draining before waiting also matters: a child blocked on a full pipe would never
    // exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Reaps the child, starting again when a signal interrupts the wait.
    while (::waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
    }
    // The last argument turns parse exceptions off; one thrown here would leave the thread
    // function and end the whole program.
    if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        run.result = nlohmann::json::parse(run.output, nullptr, false);
}

}  // namespace

int main(int argc, char** argv) {
    // Half the hardware threads, at least one: 8 gives 4, while 1 or an unknown count of 0 gives
    // 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
    int frames = 9000, retries = 0;
    bool draw = false, bestOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--retries" && i + 1 < argc)
            retries = std::max(0, std::atoi(argv[++i]));
        else if (a == "--draw")
            draw = true;
        else if (a == "--best-only")
            bestOnly = true;
        else {
            std::fprintf(stderr,
                         "usage: all_levels [--jobs N] [--frames N] [--draw] [--best-only] [--retries N]\n");
            return 2;
        }
    }
    // Found beside this executable, so the working directory does not matter.
    const auto bench = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "race_bench";

    // Filled completely before a worker starts, because the workers keep pointers to its elements
    // and growth would invalidate them. It holds 160 runs, or 80 with --best-only.
    std::vector<Run> runs;
    for (int w = 1; w <= 4; ++w)
        for (int l = 1; l <= 20; ++l) {
            runs.push_back({.world = w, .level = l, .car = 6, .upgrade = 5});
            if (!bestOnly) runs.push_back({.world = w, .level = l, .car = 1, .upgrade = -1});
        }

    std::size_t next = 0;
    std::vector<std::thread> workers;
    std::mutex take;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (;;) {
                Run* run = nullptr;
                {
                    // The lock covers only taking the next index and is released before runOne, so
                    // the races themselves overlap. Each index is handed out once, so a Run has a
                    // single writer.
                    std::lock_guard lock(take);
                    if (next == runs.size()) return;
                    run = &runs[next++];
                }
                runOne(bench.string(), *run, frames, draw, retries);
            }
        });
    for (auto& t : workers) t.join();

    int failures = 0;
    // Index 0 counts the best car, index 1 car 1.
    int won[2] = {0, 0}, raced[2] = {0, 0};
    double simulatedS = 0, wallS = 0;
    std::printf("%-5s %-5s %-3s %-4s %-9s %-10s %6s %5s %7s %8s %8s %9s %9s %8s\n", "world", "level", "car",
                "upg", "outcome", "why", "car_x", "tries", "frames", "race_s", "build_ms", "frame_ms",
                "frame_p99", "rss_mb");
    for (const auto& r : runs) {
        const int k = r.car == 6 ? 0 : 1;
        // Counted before the failure check, so failed processes stay in the totals that the wins
        // are set against.
        ++raced[k];
        if (!r.result.is_object()) {
            ++failures;
            std::printf("%-5d %-5d %-3d %-4s %-9s (process status %d)\n", r.world, r.level, r.car, "",
                        "FAILED", r.status);
            continue;
        }
        const auto& j = r.result;
        const std::string outcome = j.value("outcome", "");
        if (outcome == "victoria") ++won[k];
        // These two come from a process that exited with 0, so they have to be counted apart from
        // the failed ones above.
        if (outcome == "nan" || outcome == "unfinished") ++failures;
        const double frameMs = j.value("frame_ms_mean", 0.0);
        // A race runs at 30 frames a second: 9000 frames are 300 simulated seconds.
        simulatedS += j.value("frames", 0) / 30.0;
        // Mean times count restores the total: 600 frames at 2 ms are 1.2 s.
        wallS += j.value("frames", 0) * frameMs / 1000.0;
        // Read without a fallback, unlike the other keys, so race_bench must keep printing all
        // three numbers. They are joined into one column, 555 for the best car.
        const auto& u = j["upgrades"];
        const std::string upgrades = std::to_string(u[0].get<int>()) + std::to_string(u[1].get<int>()) +
                                     std::to_string(u[2].get<int>());
        std::printf("%-5d %-5d %-3d %-4s %-9s %-10s %6.0f %5d %7d %8.1f %8.1f %9.3f %9.3f %8.1f\n", r.world,
                    r.level, r.car, upgrades.c_str(), outcome.c_str(), j.value("why", "").c_str(),
                    j.value("car_x", 0.0), j.value("tries", 1), j.value("frames", 0),
                    j.value("race_time_s", 0.0), j.value("level_build_ms", 0.0), frameMs,
                    j.value("frame_ms_p99", 0.0), j.value("peak_rss_mb", 0.0));
    }
    std::printf(
        "summary: best car (6, upgrades 5) won %d/%d; car 1 (starting upgrades) won %d/%d; failures %d; "
        "simulated %.0f s in %.1f s of frames (%.0fx real time)\n",
        won[0], raced[0], won[1], raced[1], failures, simulatedS, wallS, wallS > 0 ? simulatedS / wallS : 0);
    return failures == 0 ? 0 : 1;
}
