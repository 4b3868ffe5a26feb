#include "platform/files/BrowserStorage.h"

#include <emscripten.h>

// The page (web/pyramid.js) mounts the folder and owns the queue of copies.
void BrowserStorage::Persist() {
    EM_ASM({
        if (Module.persistFiles) Module.persistFiles();
    });
}
