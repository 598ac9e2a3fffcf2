#pragma once
// The --data-dir value of the command lines. An empty value ("--data-dir ''", "--data-dir=") names no
// folder: it is refused rather than falling back to the player's own data folder without a word. The
// command-line parser cannot tell it from a bare --data-dir (which the runner takes as "the user's
// data folder"), so the arguments are looked at before parsing.
#include <cstdio>
#include <cstring>

namespace app {

/// True, after saying why on stderr, when the arguments give --data-dir an empty value.
inline bool EmptyDataDirGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool empty =
            std::strcmp(argv[i], "--data-dir=") == 0 ||
            (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc && argv[i + 1][0] == '\0');
        if (!empty) continue;
        std::fprintf(stderr, "%s: --data-dir needs a folder name, not an empty one\n", argv[0]);
        return true;
    }
    return false;
}

}  // namespace app
