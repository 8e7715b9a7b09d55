// Extracts an archive in a process of its own, so the unzip tests can measure what the
// extraction alone takes and give it a file-size limit:
//   unzip_extractor <archive> <folder> [<largest file in bytes>]
// With a limit, a write past it fails (EFBIG) instead of ending the process (SIGXFSZ is
// ignored), as a full disk fails a write. Prints every message of the library, then
// "result <code>" and "peak-rss-kib <peak resident memory>".
#include "platform/zip/UnzipLibrary.h"

#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    if (argc > 3) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = rlim_t(std::strtoull(argv[3], nullptr, 10));
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 3;
    }
    UnzipOptions options;
    options.zipFileName = QByteArray(argv[1]);
    options.extractFolder = QByteArray(argv[2]);
    options.useFolderNames = 1;
    options.overwrite = 1;
    UnzipCallbacks callbacks;
    callbacks.print = [](const char *buffer, unsigned long length) {
        std::fwrite(buffer, 1, length, stdout);
        return 0;
    };
    const int result = UnzipSingleEntry(0, nullptr, 0, nullptr, options, callbacks);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("result %d\npeak-rss-kib %ld\n", result, usage.ru_maxrss);
    return 0;
}
