/*
 * Opens libcurl at run time and fills a table of pointers to its functions. The first Get runs
 * Load, which binds each entry by its exported name through a Loader; one missing symbol throws,
 * so no caller sees a half-filled table.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

// The soname of the libcurl whose header we build against: the functions and their types are
// those of that major version.
constexpr const char* libraryName = "libcurl.so.4";

class Loader {
public:
    // RTLD_NOW resolves the library's own symbols here, so an unmet dependency fails the load
    // instead of a later call.
    Loader() : handle(dlopen(libraryName, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle) throw std::runtime_error(std::string("cannot load ") + dlerror());
    }

    // The signature comes from the member's type, but nothing checks that the name belongs to it:
    // a mismatched pair still compiles.
    template <typename Function>
    void Bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        if (!function) throw std::runtime_error(std::string(libraryName) + " lacks " + name);
    }

private:
    void* handle;  // never closed: curl's global state lives until exit
};

CurlLibrary Load() {
    Loader loader;
    // Starts with null pointers, so a member added to CurlLibrary needs its own Bind below.
    CurlLibrary curl{};
    loader.Bind(curl.global_init, "curl_global_init");
    loader.Bind(curl.free, "curl_free");
    loader.Bind(curl.easy_init, "curl_easy_init");
    loader.Bind(curl.easy_setopt, "curl_easy_setopt");
    loader.Bind(curl.easy_getinfo, "curl_easy_getinfo");
    loader.Bind(curl.easy_cleanup, "curl_easy_cleanup");
    loader.Bind(curl.easy_strerror, "curl_easy_strerror");
    loader.Bind(curl.easy_escape, "curl_easy_escape");
    loader.Bind(curl.multi_init, "curl_multi_init");
    loader.Bind(curl.multi_cleanup, "curl_multi_cleanup");
    loader.Bind(curl.multi_add_handle, "curl_multi_add_handle");
    loader.Bind(curl.multi_remove_handle, "curl_multi_remove_handle");
    loader.Bind(curl.multi_perform, "curl_multi_perform");
    loader.Bind(curl.multi_poll, "curl_multi_poll");
    loader.Bind(curl.multi_wakeup, "curl_multi_wakeup");
    loader.Bind(curl.multi_info_read, "curl_multi_info_read");
    loader.Bind(curl.multi_strerror, "curl_multi_strerror");
    loader.Bind(curl.url, "curl_url");
    loader.Bind(curl.url_set, "curl_url_set");
    loader.Bind(curl.url_get, "curl_url_get");
    loader.Bind(curl.url_cleanup, "curl_url_cleanup");
    loader.Bind(curl.url_strerror, "curl_url_strerror");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // If Load throws, the static stays uninitialized and the next Get tries again.
    static const CurlLibrary curl = Load();
    return curl;
}
