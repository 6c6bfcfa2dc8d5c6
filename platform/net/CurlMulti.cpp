/*
 * Runs HTTP requests on one thread by lending each an easy handle inside a shared libcurl multi
 * handle. start() records the completion under a new id and queues the request, and fill()
 * launches queued requests while places are free. runReady() drives the transfers, collects
 * finished ones in the ended list and then runs their completions. The completions map decides
 * whether an id is still live: cancel() erases its entry, and a result without an entry is
 * dropped.
 */
#include "platform/net/CurlMulti.h"

#include "platform/core/MainLoop.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlEncoding.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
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
    // libcurl reports a write error when appendBody refuses a chunk, so it means the same as an
    // announced length over the limit.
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
  // bytes never outgrows limit, so the subtraction cannot wrap. With a limit of 10 and 8 bytes
  // held, a chunk of 2 is taken and a chunk of 3 stops the transfer.
  if (size * count > buffer.limit - buffer.bytes.size()) return 0;
  buffer.bytes.append(data, size * count);
  return size * count;
}

// One request on an easy handle it borrows, alive from set-up until it is done.
class Transfer {
 public:
  // Gives libcurl pointers to this object's own members (body, error text, header list), so the
  // object must stay at one address until the handle is reset or cleaned up. Copying is deleted
  // and State holds it by unique_ptr for that reason.
  Transfer(TransferId id, const HttpRequest& request, CURL* easy, std::size_t maxBodyBytes)
      : id_(id), easy_(easy), body_{{}, maxBodyBytes} {
    url_ = request.url;
    if (request.method == HttpMethod::get && !request.fields.empty())
      url_ += (url_.find('?') == std::string::npos ? "?" : "&") + encodeFields(request.fields);
    // libcurl reads a time-out of 0 as no limit, so anything below a millisecond is raised to 1:
    // 0.4 ms is cut to 0 and becomes 1.
    auto timeoutMs = std::max<long>(1, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               request.timeout).count()));
    lib().curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    // A URL of another scheme, such as file:, fails instead of being read.
    lib().curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    lib().curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, since signal handlers belong to the whole
    // process.
    lib().curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    lib().curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib().curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &appendBody);
    lib().curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    // Ends the transfer early when the server announces a longer body; appendBody covers replies
    // that announce no length.
    lib().curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    lib().curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    // An empty Expect header stops libcurl from sending "Expect: 100-continue" and waiting for the
    // answer before a larger body. The list is not copied by libcurl, so it is freed only in the
    // destructor.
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
      // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy. The
      // copy is needed because form ends with this block.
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

  // Call at most once, while the handle still belongs to this transfer, because the body is moved
  // out. An HTTP error status such as 404 is still CURLE_OK and comes back with its status and
  // body; only a failed transfer sets error.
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
// handle keeps its buffers and caches.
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
    // Clears the options that point into the ended Transfer before the handle is lent again.
    lib().curl_easy_reset(easy);
    idle_.push_back(easy);
  }

 private:
  std::vector<CURL*> idle_;
};

}  // namespace

struct CurlMulti::State {
  // A request that waits for one of the eight places.
  struct Waiting {
    TransferId id;
    HttpRequest request;
    std::size_t maxBodyBytes;
  };
  struct Owned {
    const void* owner;
    HttpTransport::Completion completion;
  };

  State() : multi(lib().curl_multi_init()) {
    if (!multi) throw std::runtime_error("libcurl could not make its transfer set");
  }
  // Handles leave the multi handle and are cleaned up before their Transfers free the form and
  // headers they refer to; the multi handle goes last.
  ~State() {
    for (auto& [easy, transfer] : running) {
      lib().curl_multi_remove_handle(multi, easy);
      lib().curl_easy_cleanup(easy);
    }
    running.clear();
    lib().curl_multi_cleanup(multi);
  }

  void launch(Waiting item) {
    CURL* easy = nullptr;
    try {
      easy = pool.take();
      running.emplace(easy, std::make_unique<Transfer>(item.id, item.request, easy, item.maxBodyBytes));
      lib().curl_multi_add_handle(multi, easy);
    } catch (const std::exception& error) {
      if (easy) pool.give(easy);
      // A failed launch becomes an ordinary result, so its completion runs from runReady() and not
      // inside start(). It takes no place, and fill() goes on with the next request.
      ended.emplace_back(item.id, HttpResponse{0, {}, HttpError::other, error.what()});
    }
  }
  void fill() {
    while (running.size() < maxConcurrent && !waiting.empty()) {
      Waiting item = std::move(waiting.front());
      waiting.pop_front();
      launch(std::move(item));
    }
  }
  // The order matters: the handle leaves the multi handle, is reset, and only then is the Transfer
  // it pointed into destroyed.
  void stop(CURL* easy) {
    lib().curl_multi_remove_handle(multi, easy);
    pool.give(easy);
    running.erase(easy);
  }

  CURLM* multi;
  EasyPool pool;
  TransferId nextId = 1;
  std::map<TransferId, Owned> completions;  // of the transfers not yet ended or cancelled
  std::deque<Waiting> waiting;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<std::pair<TransferId, HttpResponse>> ended;  // whose completions are still to run
};

std::shared_ptr<CurlMulti> CurlMulti::of(MainLoop& loop) {
  // The cast gives null both for no waiter and for one of another type; the next check tells them
  // apart.
  if (auto existing = std::dynamic_pointer_cast<CurlMulti>(loop.waiter())) return existing;
  if (loop.waiter()) throw std::logic_error("the main loop already waits on something else");
  CurlLibrary::get();
  auto made = std::make_shared<CurlMulti>();
  loop.setWaiter(made);
  return made;
}

CurlMulti::CurlMulti() : state_(std::make_unique<State>()) {}

CurlMulti::~CurlMulti() = default;

TransferId CurlMulti::start(const void* owner, HttpRequest request, std::size_t maxBodyBytes,
                            HttpTransport::Completion completion) {
  TransferId id = state_->nextId++;
  // Registered before fill(), since a launch that fails at once already leaves a result that needs
  // this entry.
  state_->completions.emplace(id, State::Owned{owner, std::move(completion)});
  state_->waiting.push_back({id, std::move(request), maxBodyBytes});
  state_->fill();
  return id;
}

bool CurlMulti::cancel(const void* owner, TransferId id) {
  auto found = state_->completions.find(id);
  if (found == state_->completions.end() || found->second.owner != owner) return false;
  state_->completions.erase(found);
  std::erase_if(state_->waiting, [id](const State::Waiting& item) { return item.id == id; });
  // The id may be waiting, running or already ended; in the last case erasing its entry is enough.
  // The loop must break after stop(), which removes the element it stands on.
  for (auto& [easy, transfer] : state_->running)
    if (transfer->id() == id) {
      state_->stop(easy);
      break;
    }
  state_->fill();
  return true;
}

void CurlMulti::cancelAll(const void* owner) {
  // The ids are collected first because cancel() erases from the map being walked.
  std::vector<TransferId> owned;
  for (const auto& [id, entry] : state_->completions)
    if (entry.owner == owner) owned.push_back(id);
  for (TransferId id : owned) cancel(owner, id);
}

void CurlMulti::wait(Duration longest) {
  // A failed launch has no socket to end the poll, so its result must not be slept on.
  if (!state_->ended.empty()) return;
  // Rounded up: a wait cut to zero would spin until a timer falls due.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(longest, Duration::zero())).count();
  // The cap keeps the count within an int; a wait of 90 seconds returns after 60 at the latest.
  lib().curl_multi_poll(state_->multi, nullptr, 0, static_cast<int>(std::min<long long>(ms, 60'000)), nullptr);
}

// A wake-up sent before the poll begins is not lost: the next curl_multi_poll returns at once.
void CurlMulti::wake() { lib().curl_multi_wakeup(state_->multi); }

std::size_t CurlMulti::runReady() {
  if (!state_->running.empty()) {
    int active = 0;
    lib().curl_multi_perform(state_->multi, &active);
    int left = 0;
    while (CURLMsg* info = lib().curl_multi_info_read(state_->multi, &left)) {
      if (info->msg != CURLMSG_DONE) continue;
      auto found = state_->running.find(info->easy_handle);
      if (found == state_->running.end()) continue;
      // The response is taken before stop(), which destroys the Transfer and invalidates the
      // message.
      state_->ended.emplace_back(found->second->id(), found->second->response(info->data.result));
      state_->stop(info->easy_handle);
    }
    state_->fill();
  }
  if (state_->ended.empty()) return 0;
  // Completions may start and cancel transfers, or end their transport.
  std::vector<std::pair<TransferId, HttpResponse>> ended;
  // Results added while completions run go to the emptied member list and wait for the next call.
  ended.swap(state_->ended);
  std::size_t ran = 0;
  for (std::size_t i = 0; i < ended.size(); ++i) {
    auto found = state_->completions.find(ended[i].first);
    // Looked up for each result, because an earlier completion in this batch may have cancelled
    // it.
    if (found == state_->completions.end()) continue;
    HttpTransport::Completion completion = std::move(found->second.completion);
    // Erased before the call, so a completion cannot run twice and cancelling its own id from
    // inside it returns false.
    state_->completions.erase(found);
    try {
      completion(std::move(ended[i].second));
    } catch (...) {
      // The ones after it still run, at the loop's next turn.
      state_->ended.insert(state_->ended.begin(), std::make_move_iterator(ended.begin() + i + 1),
                           std::make_move_iterator(ended.end()));
      throw;
    }
    ++ran;
  }
  return ran;
}

}  // namespace qzv
