// The plain mutation driver: runs a fuzz target without libFuzzer, so that `make test` can replay
// every committed input and try fresh mutations with any compiler.
//
//   fuzz_<name> [--seconds S] [--crashes DIR] FILE_OR_FOLDER...
//
// Every file given (or found in a folder given) is run once; then, for S seconds, inputs made by
// mutating them at random. An input that crashes the target (a signal, an uncaught exception, a
// sanitizer report) or runs longer than kHangSeconds is written to DIR as crash-<hash> or
// hang-<hash> before the driver exits 1, so that the next replay of DIR finds it again. The
// mutations are blind (no coverage feedback): libFuzzer does the long runs.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

// Present when a sanitizer is linked in, null otherwise.
extern "C" void __sanitizer_set_death_callback(void (*callback)())  // NOLINT(bugprone-reserved-identifier)
    __attribute__((weak));

namespace {

namespace fs = std::filesystem;

constexpr unsigned kHangSeconds = 10;
constexpr size_t kMaxInput = 1 << 16;

// The input being run and where a crash goes, kept where a signal handler can reach them.
std::string gInput;
char gCrashFolder[4096] = "";

// Words that break readers more often than random bytes do.
const char* const kTokens[] = {
    "1e309",
    "-1e309",
    "3e38",
    "3.4e38",
    "1e39",
    "1e-45",
    "1e-7",
    "0.1",
    "-0",
    "0",
    "-1",
    "2147483648",
    "-2147483649",
    "18446744073709551616",
    "99999999999999999999999999999999999999999999",
    "NaN",
    "Infinity",
    "null",
    "true",
    "false",
    "\"\"",
    "[]",
    "{}",
    "[[0,0],[1,1]]",
    "{\"start\":1,\"end\":2}",
    "\"#ff00ff\"",
    "\\u0000",
    "\xc3\x28",
    "\xf0\x9f\x98\x80",
    "--",
    "=",
    "\n",
    ",",
    ":",
    "\"",
    "[",
    "]",
    "{",
    "}",
};

uint64_t Hash(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Async-signal-safe: only open, write and close.
void SaveInput(const char* kind) {
    if (!gCrashFolder[0]) return;
    char name[4200];
    uint64_t h = Hash(gInput);
    char hex[17];
    for (int i = 15; i >= 0; --i, h >>= 4) hex[i] = "0123456789abcdef"[h & 0xf];
    hex[16] = '\0';
    std::snprintf(name, sizeof name, "%s/%s-%s", gCrashFolder, kind, hex);
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = ::write(fd, gInput.data(), gInput.size());
    ::close(fd);
    const char message[] = "fuzz: the input was written to ";
    n = ::write(STDERR_FILENO, message, sizeof message - 1);
    n = ::write(STDERR_FILENO, name, std::strlen(name));
    n = ::write(STDERR_FILENO, "\n", 1);
}

extern "C" void OnCrash(int sig) {
    SaveInput(sig == SIGALRM ? "hang" : "crash");
    ::signal(SIGABRT, SIG_DFL);
    ::signal(sig, SIG_DFL);
    ::raise(sig == SIGALRM ? SIGABRT : sig);
}

extern "C" void OnSanitizerReport() { SaveInput("crash"); }

void Run(const std::string& input) {
    gInput = input;
    ::alarm(kHangSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(gInput.data()), gInput.size());
    ::alarm(0);
}

std::string Mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937_64& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    const int steps = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < steps; ++i) {
        const size_t at = pick(s.size() + 1);
        switch (pick(7)) {
            case 0:  // flip a bit
                if (!s.empty()) {
                    char& c = s[pick(s.size())];
                    c = static_cast<char>(static_cast<unsigned char>(c) ^ (1u << pick(8)));
                }
                break;
            case 1:  // set a byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
                break;
            case 2:  // erase a run
                if (!s.empty()) s.erase(at, 1 + pick(16));
                break;
            case 3:  // insert a token
                s.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
            case 4: {  // replace a number-like run with a token
                size_t end = at;
                while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.' ||
                                          s[end] == 'e' || s[end] == '-'))
                    ++end;
                s.replace(at, end - at, kTokens[pick(std::size(kTokens))]);
                break;
            }
            case 5: {  // copy a piece of another input in
                const std::string& other = corpus[pick(corpus.size())];
                if (other.empty()) break;
                const size_t from = pick(other.size());
                s.insert(at, other, from, 1 + pick(std::min<size_t>(64, other.size() - from)));
                break;
            }
            default:  // repeat a piece
                if (!s.empty()) s.insert(at, s.substr(pick(s.size()), 1 + pick(32)));
                break;
        }
    }
    if (s.size() > kMaxInput) s.resize(kMaxInput);
    return s;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else if (arg == "--crashes" && i + 1 < argc) {
            std::snprintf(gCrashFolder, sizeof gCrashFolder, "%s", argv[++i]);
            fs::create_directories(gCrashFolder);
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    corpus.push_back(ReadFile(entry.path()));
        } else if (fs::is_regular_file(arg)) {
            corpus.push_back(ReadFile(arg));
        } else {
            std::fprintf(stderr, "fuzz: no file or folder '%s'\n", arg.c_str());
            return 2;
        }
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGALRM}) ::signal(sig, OnCrash);
    // With a sanitizer, its report ends the process without a signal; it calls this first.
    if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnSanitizerReport);

    for (const std::string& input : corpus) Run(input);
    const size_t replayed = corpus.size();
    if (corpus.empty()) corpus.emplace_back();

    const uint64_t seed = std::random_device{}();
    std::mt19937_64 rng(seed);
    size_t tried = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        for (int batch = 0; batch < 64; ++batch, ++tried)
            Run(Mutate(corpus[static_cast<size_t>(rng() % corpus.size())], corpus, rng));
    }
    std::printf("fuzz %s: %zu inputs replayed, %zu mutated inputs tried in %.1f s (seed %llu), no crash\n",
                fs::path(argv[0]).filename().c_str(), replayed, tried, seconds,
                static_cast<unsigned long long>(seed));
    return 0;
}
