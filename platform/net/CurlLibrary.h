// The libcurl functions the transfer layer calls, from the library loaded
// and started (curl_global_init) at the first request: a run that makes no
// request never loads libcurl nor the TLS, name and compression libraries it
// pulls in. One for the process (CurlLibrary::get()); the table never changes
// once made.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <curl/curl.h>

namespace qzv {

class CurlLibrary {
 public:
  // The loaded and started table; throws LibraryError when libcurl cannot be
  // loaded or started (and tries again at the next call). Any thread.
  static const CurlLibrary& get();

 private:
  CurlLibrary();
  SharedLibrary library_{"libcurl.so.4"};

 public:
  QZV_LIBRARY_FUNCTION(library_, curl_global_init);
  QZV_LIBRARY_FUNCTION(library_, curl_free);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_escape);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_init);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_cleanup);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_reset);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_setopt);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_getinfo);
  QZV_LIBRARY_FUNCTION(library_, curl_easy_strerror);
  QZV_LIBRARY_FUNCTION(library_, curl_slist_append);
  QZV_LIBRARY_FUNCTION(library_, curl_slist_free_all);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_init);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_free);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_addpart);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_name);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_data);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_filename);
  QZV_LIBRARY_FUNCTION(library_, curl_mime_type);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_init);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_cleanup);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_add_handle);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_remove_handle);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_perform);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_info_read);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_poll);
  QZV_LIBRARY_FUNCTION(library_, curl_multi_wakeup);
};

}  // namespace qzv
