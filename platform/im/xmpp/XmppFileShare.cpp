/*
 * Moves files between the local disk and the HTTP share, one blocking libcurl transfer per call.
 * put streams a file to a slot's address, fileIdOf reduces a slot's get address to its id, and get
 * builds the address again from base_ and that id. Both transfers check the address first, set up
 * an easy handle, pass it to perform and judge the outcome by the curl result together with the
 * HTTP status. A download is written beside its destination and renamed once complete.
 */
#include "platform/im/xmpp/XmppFileShare.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/im/ImIds.h"
#include "platform/im/xmpp/XmppSettings.h"
#include "platform/net/CurlLibrary.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace qzv {

namespace {

ImError failed(std::string what) { return ImError::make(ImErrorCode::transferFailed, std::move(what)); }

ImError insecureAddress() {
  return ImError::make(ImErrorCode::invalidInput, "the share's address is neither https nor on this machine");
}

// libcurl takes a count below size * count as a write error and ends the transfer, so a full disk
// fails the download.
size_t writeTo(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// A return of 0 at the end of the file tells libcurl that the upload's body is complete.
size_t readFrom(char* data, size_t size, size_t count, void* file) {
  return std::fread(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// Set because libcurl would otherwise print the body of the share's answer to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One transfer to its end, through the multi interface the transfer layer loads.
CURLcode perform(const CurlLibrary& curl, CURL* handle) {
  CURLM* multi = curl.curl_multi_init();
  if (!multi) return CURLE_FAILED_INIT;
  curl.curl_multi_add_handle(multi, handle);
  CURLcode result = CURLE_OK;
  // Starts at 1 so that the transfer is driven at least once; perform then sets it to the number
  // of transfers still running.
  for (int running = 1; running;) {
    if (curl.curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    // Sleeps until a socket is ready or 100 ms have passed, which keeps the loop from spinning.
    if (running) curl.curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  int left = 0;
  // The end of the loop tells only that the transfer is over; whether it succeeded is in its DONE
  // message.
  while (CURLMsg* message = curl.curl_multi_info_read(multi, &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  // The handle leaves the multi handle before that is freed. It still belongs to the caller, who
  // reads the HTTP status from it and then cleans it up.
  curl.curl_multi_remove_handle(multi, handle);
  curl.curl_multi_cleanup(multi);
  return result;
}

}  // namespace

XmppFileShare::XmppFileShare(std::string base, std::chrono::milliseconds timeout)
    : base_(std::move(base)), timeout_(timeout) {}

std::optional<std::string> XmppFileShare::fileIdOf(const std::string& getUrl) const {
  std::string tail = "/" + std::string(fileName);
  // The length test keeps the subtraction below from wrapping and demands an id of at least one
  // character: base_ + "abc" + "/file" gives "abc", base_ + "/file" gives nothing.
  if (getUrl.size() <= base_.size() + tail.size() || getUrl.compare(0, base_.size(), base_) != 0 ||
      getUrl.compare(getUrl.size() - tail.size(), tail.size(), tail) != 0)
    return std::nullopt;
  std::string id = getUrl.substr(base_.size(), getUrl.size() - base_.size() - tail.size());
  if (!isSafeImToken(id)) return std::nullopt;
  return id;
}

ImFailure XmppFileShare::put(const std::string& url, const Headers& headers, const std::filesystem::path& file) const {
  if (!isAllowedShareAddress(url))
    return insecureAddress();
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  // A size that cannot be read leaves the pointer null, so it is reported as fileMissing just like
  // a failed open. FileCloser is not run on null.
  File in(error ? nullptr : std::fopen(file.c_str(), "rb"));
  if (!in) return ImError::make(ImErrorCode::fileMissing, "cannot read " + file.filename().string());
  try {
    const CurlLibrary& curl = CurlLibrary::get();
    CURL* handle = curl.curl_easy_init();
    if (!handle) return failed("no transfer");
    curl_slist* list = curl.curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    for (const auto& [name, value] : headers) {
      // A header the share asks for; one that would split the request is refused.
      if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
      // The list copies each string, so the temporary may go at once; the list itself must live
      // until perform has returned.
      list = curl.curl_slist_append(list, (name + ": " + value).c_str());
    }
    curl.curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    // With the size known beforehand, the request can declare its length.
    curl.curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl.curl_easy_setopt(handle, CURLOPT_READFUNCTION, &readFrom);
    curl.curl_easy_setopt(handle, CURLOPT_READDATA, in.get());
    curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discard);
    curl.curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
    curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    // Keeps libcurl from using signals for its timeouts, which would disturb a process with
    // several threads.
    curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    CURLcode result = perform(curl, handle);
    // Stays 0 when no answer came.
    long status = 0;
    curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl.curl_slist_free_all(list);
    curl.curl_easy_cleanup(handle);
    if (result != CURLE_OK) return failed(std::string("the upload failed: ") + curl.curl_easy_strerror(result));
    if (status != 200 && status != 201) return failed("the share refused the file (" + std::to_string(status) + ")");
  } catch (const std::exception& failure) {
    return failed(failure.what());
  }
  return std::nullopt;
}

ImFailure XmppFileShare::get(const std::string& fileId, const std::filesystem::path& destination) const {
  if (!isSafeImToken(fileId)) return ImError::make(ImErrorCode::invalidInput, "invalid file id");
  if (!isAllowedShareAddress(base_))
    return insecureAddress();
  std::error_code error;
  // A failure here is not reported by itself; it shows when the partial file cannot be opened.
  error = createOwnerOnlyFolders(destination.parent_path());
  auto partial = destination;
  // In the same folder as the destination, so the rename stays within one file system and replaces
  // an older file in one step.
  partial += ".part";
  long status = 0;
  CURLcode result = CURLE_OK;
  {
    // The enclosing block closes the file before it is renamed or removed below.
    File out(std::fopen(partial.c_str(), "wb"));
    if (!out) return failed("cannot write " + destination.filename().string());
    try {
      const CurlLibrary& curl = CurlLibrary::get();
      CURL* handle = curl.curl_easy_init();
      if (!handle) return failed("no transfer");
      std::string url = base_ + fileId + "/" + fileName;
      curl.curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
      curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
      curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeTo);
      curl.curl_easy_setopt(handle, CURLOPT_WRITEDATA, out.get());
      curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
      curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
      result = perform(curl, handle);
      curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
      curl.curl_easy_cleanup(handle);
    } catch (const std::exception& failure) {
      std::filesystem::remove(partial, error);
      return failed(failure.what());
    }
    // Buffered bytes may fail to reach the disk only now; counting that as a write error keeps a
    // cut-off file from being renamed into place.
    if (std::fflush(out.get()) != 0) result = CURLE_WRITE_ERROR;
  }
  // An error page of the share also ends with CURLE_OK and lands in the partial file, so the
  // status decides too.
  if (result != CURLE_OK || status != 200) {
    std::filesystem::remove(partial, error);
    return status == 404 ? ImError::make(ImErrorCode::fileMissing, "the share holds no such file")
                         : failed("the download failed");
  }
  std::filesystem::rename(partial, destination, error);
  if (error) return failed("cannot keep the file: " + error.message());
  return std::nullopt;
}

}  // namespace qzv
