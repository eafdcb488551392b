// save_writer <directory> <file name>: writes versions of one save file until it is killed, and prints each
// version number once its write has returned. The save store's crash test kills it at random moments.
#include <cstdio>

#include "Engine/Save/LevelRecord.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Save/SaveWriterVersion.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_writer <directory> <file name>\n");
        return 2;
    }
    Engine::SaveStore::SetDirectory(argv[1]);
    Engine::SaveStore store(argv[2]);
    for (int version = store.Load("SaveData100", Testing::LevelRecord{0}).level + 1;; ++version) {
        store.Save("SaveData100", Testing::LevelRecord{version});
        store.Save("Filler", Testing::SaveWriterFiller(version));
        if (!store.Write())
            return 1;
        std::printf("%d\n", version);
        std::fflush(stdout);
    }
}
