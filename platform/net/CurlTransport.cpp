#include "platform/net/CurlTransport.h"

#include "platform/core/Application.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlEncoding.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

namespace qzv {

namespace {

const CurlLibrary& lib() { return CurlLibrary::get(); }

HttpError errorKind(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return HttpError::connection;
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_WRITE_ERROR:
      return HttpError::tooLarge;
    default:
      return HttpError::other;
  }
}

// The body so far and the most it may grow to.
struct BodyBuffer {
  std::string bytes;
  std::size_t limit;
};

// Stops the transfer (a short count) once the body would pass its limit.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
  auto& buffer = *static_cast<BodyBuffer*>(body);
  if (size * count > buffer.limit - buffer.bytes.size()) return 0;
  buffer.bytes.append(data, size * count);
  return size * count;
}

// One request on an easy handle it borrows, alive from set-up until it is done.
class Transfer {
 public:
  Transfer(TransferId id, const HttpRequest& request, CURL* easy, std::size_t maxBodyBytes)
      : id_(id), easy_(easy), body_{{}, maxBodyBytes} {
    url_ = request.url;
    if (request.method == HttpMethod::get && !request.fields.empty())
      url_ += (url_.find('?') == std::string::npos ? "?" : "&") + encodeFields(request.fields);
    auto timeoutMs = std::max<long>(1, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               request.timeout).count()));
    lib().curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    lib().curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    lib().curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    lib().curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    lib().curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib().curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &appendBody);
    lib().curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    lib().curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    lib().curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    headers_ = lib().curl_slist_append(nullptr, "Expect:");
    lib().curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    if (request.isMultipart()) {
      mime_ = lib().curl_mime_init(easy_);
      for (const auto& [name, value] : request.fields) {
        curl_mimepart* part = lib().curl_mime_addpart(mime_);
        lib().curl_mime_name(part, name.c_str());
        lib().curl_mime_data(part, value.data(), value.size());
      }
      for (const auto& file : request.files) {
        curl_mimepart* part = lib().curl_mime_addpart(mime_);
        lib().curl_mime_name(part, file.field.c_str());
        lib().curl_mime_data(part, file.bytes.data(), file.bytes.size());
        lib().curl_mime_filename(part, file.fileName.c_str());
        if (file.contentType) lib().curl_mime_type(part, file.contentType->c_str());
      }
      lib().curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
    } else if (request.method == HttpMethod::post) {
      std::string form = encodeFields(request.fields);
      lib().curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
      lib().curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
  }
  ~Transfer() {
    lib().curl_mime_free(mime_);
    lib().curl_slist_free_all(headers_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  TransferId id() const { return id_; }
  CURL* easy() const { return easy_; }

  HttpResponse response(CURLcode result) {
    HttpResponse response;
    if (result != CURLE_OK) {
      response.error = errorKind(result);
      response.errorText = errorText_[0] ? errorText_ : lib().curl_easy_strerror(result);
      return response;
    }
    lib().curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(body_.bytes);
    return response;
  }

 private:
  TransferId id_;
  CURL* easy_;
  std::string url_;
  BodyBuffer body_;
  curl_mime* mime_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
};

// Easy handles of ended transfers, reset and kept for the next ones: a
// handle keeps its buffers and caches. Transfer thread only.
class EasyPool {
 public:
  EasyPool() = default;
  EasyPool(const EasyPool&) = delete;
  EasyPool& operator=(const EasyPool&) = delete;
  ~EasyPool() {
    for (CURL* easy : idle_) lib().curl_easy_cleanup(easy);
  }
  // A fresh or reset handle; throws when libcurl cannot make one.
  CURL* take() {
    if (idle_.empty()) {
      CURL* easy = lib().curl_easy_init();
      if (!easy) throw std::runtime_error("libcurl could not make a transfer");
      return easy;
    }
    CURL* easy = idle_.back();
    idle_.pop_back();
    return easy;
  }
  void give(CURL* easy) {
    lib().curl_easy_reset(easy);
    idle_.push_back(easy);
  }

 private:
  std::vector<CURL*> idle_;
};

}  // namespace

struct CurlTransport::State {
  State(MainLoop& loop, std::size_t maxBodyBytes) : loop(loop), maxBodyBytes(maxBodyBytes), multi(lib().curl_multi_init()) {
    if (!multi) throw std::runtime_error("libcurl could not start its transfer thread");
  }
  ~State() { lib().curl_multi_cleanup(multi); }

  // Main-loop side: the completions of the transfers not yet ended or cancelled.
  void complete(TransferId id, HttpResponse response) {
    auto found = completions.find(id);
    if (found == completions.end()) return;
    Completion completion = std::move(found->second);
    completions.erase(found);
    completion(std::move(response));
  }

  // Transfer-thread side.
  void run(const std::weak_ptr<State>& self);
  void post(const std::weak_ptr<State>& self, TransferId id, HttpResponse response) {
    loop.post([self, id, response = std::move(response)]() mutable {
      if (auto state = self.lock()) state->complete(id, std::move(response));
    });
  }

  MainLoop& loop;
  const std::size_t maxBodyBytes;
  TransferId nextId = 1;
  std::map<TransferId, Completion> completions;

  std::mutex mutex;
  std::deque<std::pair<TransferId, HttpRequest>> incoming;
  std::vector<TransferId> cancelled;
  bool stopping = false;
  CURLM* multi;
};

void CurlTransport::State::run(const std::weak_ptr<State>& self) {
  std::deque<std::pair<TransferId, HttpRequest>> waiting;
  EasyPool pool;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  auto stop = [&](CURL* easy) {
    lib().curl_multi_remove_handle(multi, easy);
    pool.give(easy);
    running.erase(easy);
  };
  for (;;) {
    std::deque<std::pair<TransferId, HttpRequest>> fresh;
    std::vector<TransferId> cancels;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      fresh.swap(incoming);
      cancels.swap(cancelled);
    }
    for (auto& item : fresh) waiting.push_back(std::move(item));
    for (TransferId id : cancels) {
      std::erase_if(waiting, [id](const auto& item) { return item.first == id; });
      for (auto& [easy, transfer] : running)
        if (transfer->id() == id) {
          stop(easy);
          break;
        }
    }
    while (running.size() < maxConcurrent && !waiting.empty()) {
      auto [id, request] = std::move(waiting.front());
      waiting.pop_front();
      CURL* easy = nullptr;
      try {
        easy = pool.take();
        running.emplace(easy, std::make_unique<Transfer>(id, request, easy, maxBodyBytes));
        lib().curl_multi_add_handle(multi, easy);
      } catch (const std::exception& error) {
        if (easy) pool.give(easy);
        post(self, id, HttpResponse{0, {}, HttpError::other, error.what()});
      }
    }
    int active = 0;
    lib().curl_multi_perform(multi, &active);
    bool ended = false;
    int left = 0;
    while (CURLMsg* info = lib().curl_multi_info_read(multi, &left)) {
      if (info->msg != CURLMSG_DONE) continue;
      auto found = running.find(info->easy_handle);
      if (found == running.end()) continue;
      post(self, found->second->id(), found->second->response(info->data.result));
      stop(info->easy_handle);
      ended = true;
    }
    if (ended && !waiting.empty()) continue;
    lib().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, transfer] : running) lib().curl_multi_remove_handle(multi, easy);
  for (auto& [easy, transfer] : running) {
    lib().curl_easy_cleanup(easy);
    transfer.reset();
  }
}

CurlTransport::CurlTransport(Application& app) : loop_(app.loop()), maxReplyBytes_(app.settings().maxReplyBytes()) {}

void CurlTransport::startThread() {
  CurlLibrary::get();
  state_ = std::make_shared<State>(loop_, maxReplyBytes_);
  std::weak_ptr<State> weak = state_;
  thread_ = std::thread([state = state_.get(), weak] { state->run(weak); });
}

CurlTransport::~CurlTransport() {
  if (!state_) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  lib().curl_multi_wakeup(state_->multi);
  thread_.join();
}

TransferId CurlTransport::start(HttpRequest request, Completion completion) {
  if (!state_) startThread();
  TransferId id = state_->nextId++;
  state_->completions.emplace(id, std::move(completion));
  {
    std::lock_guard lock(state_->mutex);
    state_->incoming.emplace_back(id, std::move(request));
  }
  lib().curl_multi_wakeup(state_->multi);
  return id;
}

void CurlTransport::cancel(TransferId id) {
  if (!state_ || !state_->completions.erase(id)) return;
  {
    std::lock_guard lock(state_->mutex);
    state_->cancelled.push_back(id);
  }
  lib().curl_multi_wakeup(state_->multi);
}

}  // namespace qzv
