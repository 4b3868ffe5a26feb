#pragma once

#include <curl/curl.h>

// libcurl, loaded the first time a request needs it rather than with the program: linked in, it
// brought some twenty-five libraries (two TLS stacks, Kerberos, LDAP) into every start, a few
// milliseconds of loading and megabytes of memory for a game that mostly sends nothing. The
// functions are libcurl's own, called through these pointers.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_free) free;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_escape) easy_escape;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_strerror) url_strerror;

    // Loads libcurl once per process (thread-safe) and keeps it to the end; throws
    // std::runtime_error, naming what is missing, when it cannot be loaded.
    static const CurlLibrary& Get();
};

inline const CurlLibrary& Curl() { return CurlLibrary::Get(); }
