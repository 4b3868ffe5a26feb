#pragma once

// The browser keeps a page's files in memory and copies them to its own storage (IndexedDB) only
// when asked: what was not copied is lost with the tab. Web builds only.
class BrowserStorage {
public:
    // Starts copying every file under the page's persistent folder to the browser's storage. The
    // copy finishes after the call returns; a copy asked for while one runs follows it, so the
    // last state always gets there. The page counts unfinished copies (window.pyramid.syncing).
    static void Persist();
};
