/*
 * Answers requests to pick pictures and movies from folders and to save them into an album folder.
 * A pick goes from pick(), which lists the source folder into a page of candidates, through the
 * presenter's answer to collect(), which turns the chosen indices into decoded bitmaps or
 * temporary movie copies. Picks, cancellations, failures and saves all report by posting to the
 * main loop, where the callback is dropped if the library is gone. Files are read and written
 * during the call on the main loop; just the answer is deferred.
 */
#include "platform/device/FolderPhotoLibrary.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/ImageFile.h"
#include "platform/device/MediaFileKind.h"
#include "platform/device/Mpeg4File.h"
#include "platform/device/PhotoPickerPresenter.h"

#include "platform/core/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace qzv {
namespace {

// The values fill PhotoFolders by position, and its four members share one type. Reordering them
// there without changing this line would swap folders without a compile error.
PhotoFolders foldersOf(const Application& app) {
  DeviceFolders folders = DeviceFolders::of(app);
  return {folders.photoLibrary, folders.camera, folders.album, folders.temporary};
}

const char* sourceName(MediaSource source) {
  switch (source) {
    case MediaSource::camera: return "camera";
    case MediaSource::savedPhotosAlbum: return "saved-photos album";
    case MediaSource::photoLibrary: break;
  }
  return "photo library";
}

PickResult failure(std::string error) {
  PickResult result;
  result.status = PickResult::Status::failed;
  result.error = std::move(error);
  return result;
}

// Why a movie cannot be taken under a length limit (zero: none): its header
// is unreadable or it runs longer; nullopt when it is taken.
std::optional<std::string> tooLong(const std::filesystem::path& movie, Duration limit) {
  // Without a limit the header is not read at all, so a movie with an unreadable header is still
  // taken.
  if (limit <= Duration::zero()) return std::nullopt;
  DeviceResult<double> length = Mpeg4File::duration(movie);
  if (!length) return length.error();
  double most = std::chrono::duration<double>(limit).count();
  if (length.value() <= most) return std::nullopt;
  char text[160];
  // With a limit of 60 s, a movie of 75.5 s gives "the movie is 75.5 seconds long; at most 60.0
  // seconds are taken"; one of exactly 60 s has already passed.
  std::snprintf(text, sizeof text, "the movie is %.1f seconds long; at most %.1f seconds are taken", length.value(),
                most);
  return std::string(text);
}

}  // namespace

FolderPhotoLibrary::FolderPhotoLibrary(Application& app) : FolderPhotoLibrary(app, foldersOf(app)) {}

FolderPhotoLibrary::FolderPhotoLibrary(Application& app, PhotoFolders folders)
    : app_(app), folders_(std::move(folders)) {}

const std::filesystem::path& FolderPhotoLibrary::folderOf(MediaSource source) const {
  switch (source) {
    case MediaSource::camera: return folders_.camera;
    case MediaSource::savedPhotosAlbum: return folders_.album;
    case MediaSource::photoLibrary: break;
  }
  return folders_.library;
}

// The error_code overload makes a missing or unreadable folder give false instead of throwing.
bool FolderPhotoLibrary::isSourceTypeAvailable(MediaSource source) const {
  std::error_code code;
  return std::filesystem::is_directory(folderOf(source), code);
}

void FolderPhotoLibrary::finish(PickCallback done, PickResult result) {
  // Posting keeps done from running inside pick(), even when the pick fails at once. The lambda is
  // mutable so that the result can be moved into done.
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), result = std::move(result)]() mutable {
    if (!alive.expired() && done) done(std::move(result));
  });
}

void FolderPhotoLibrary::pick(PickOptions options, PickCallback done) {
  const auto& folder = folderOf(options.source);
  if (!isSourceTypeAvailable(options.source))
    return finish(std::move(done), failure(std::string("no ") + sourceName(options.source) + ": folder " +
                                           folder.string() + " does not exist"));
  auto* presenter = app_.find<PhotoPickerPresenter>();
  if (!presenter) return finish(std::move(done), failure("no photo picker page is installed"));
  PickerPage page;
  page.source = options.source;
  // A maxCount of zero or less becomes 1; collect() applies the same floor, so the page and the
  // check agree.
  page.maxCount = std::max(options.maxCount, 1);
  // The dereference relies on list() returning just files for which of() knows a kind.
  for (const auto& file : MediaFileKind::list(folder, options.images, options.movies))
    page.candidates.push_back({file, *MediaFileKind::of(file)});
  // Shared, so that copies of the callback see the same flag: done is moved away by the first
  // answer, and a second answer must not reach it.
  auto once = std::make_shared<bool>(false);
  // The page is captured by copy because the chosen indices refer to this exact list; listing the
  // folder again could shift them.
  presenter->present(page, [this, alive = std::weak_ptr<bool>(alive_), once, page, options,
                            done = std::move(done)](std::optional<std::vector<std::size_t>> chosen) mutable {
    // The check of alive must come first, since finish() and collect() below use this.
    if (alive.expired() || *once) return;
    *once = true;
    // No value means the person cancelled. An empty list is different: it goes to collect() and
    // fails there.
    if (!chosen) {
      PickResult cancelled;
      cancelled.status = PickResult::Status::cancelled;
      return finish(std::move(done), std::move(cancelled));
    }
    finish(std::move(done), collect(page.candidates, *chosen, options));
  });
}

// All or nothing: the first item that cannot be taken fails the whole pick, and items collected
// before it are not reported. Otherwise the items keep the order of chosen.
PickResult FolderPhotoLibrary::collect(const std::vector<PickerCandidate>& candidates,
                                       const std::vector<std::size_t>& chosen, const PickOptions& options) {
  if (chosen.empty()) return failure("nothing was chosen");
  if (chosen.size() > static_cast<std::size_t>(std::max(options.maxCount, 1)))
    return failure("more items chosen than the picker allows");
  PickResult result;
  result.status = PickResult::Status::picked;
  for (std::size_t index : chosen) {
    // With three candidates the valid indices are 0 to 2; the presenter's numbers are checked
    // before they are used.
    if (index >= candidates.size()) return failure("the chosen item is not on offer");
    const PickerCandidate& candidate = candidates[index];
    PickedMedia item;
    item.kind = candidate.kind;
    item.sourceFile = candidate.file;
    if (candidate.kind == MediaKind::image) {
      auto pixels = ImageFile::read(candidate.file);
      if (!pixels) return failure(pixels.error());
      item.originalImage = std::move(pixels).value();
      if (options.allowsEditing) item.editedImage = item.originalImage.centreSquare();
    } else {
      // Checked before the copy, so a movie over the limit costs no disk space.
      if (std::optional<std::string> refused = tooLong(candidate.file, options.maxMovieDuration))
        return failure(std::move(*refused));
      // The index keeps apart the names of different movies taken within one microsecond: items 0
      // and 2 of a pick end in "-0.mp4" and "-2.mp4".
      auto stamp = std::chrono::duration_cast<std::chrono::microseconds>(app_.now().time_since_epoch()).count();
      auto copy = folders_.temporary /
                  ("picked-" + std::to_string(stamp) + "-" + std::to_string(index) + candidate.file.extension().string());
      auto copied = AtomicFile::copy(candidate.file, copy);
      if (!copied) return failure(copied.error());
      item.movieFile = copied.value();
    }
    result.items.push_back(std::move(item));
  }
  return result;
}

// The extension must bring its dot. The serial separates saves within one millisecond: if
// IMG_5000_1.png exists, the next name is IMG_5000_2.png. An error from exists() counts as a free
// name and so ends the loop.
std::filesystem::path FolderPhotoLibrary::newAlbumFile(const std::string& extension) const {
  auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(app_.now().time_since_epoch()).count();
  for (int serial = 1;; ++serial) {
    auto file = folders_.album / ("IMG_" + std::to_string(stamp) + "_" + std::to_string(serial) + extension);
    std::error_code code;
    if (!std::filesystem::exists(file, code)) return file;
  }
}

// The picture is encoded and written before this returns. A failed write reaches done as the error
// in saved.
void FolderPhotoLibrary::saveImage(const Bitmap& image, SaveCallback done) {
  auto saved = ImageFile::writePng(newAlbumFile(".png"), image);
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), saved = std::move(saved)]() mutable {
    if (!alive.expired() && done) done(std::move(saved));
  });
}

void FolderPhotoLibrary::saveVideo(const std::filesystem::path& video, SaveCallback done) {
  // Starts as the refusal and is replaced by the result of the copy when the album takes the
  // video.
  DeviceResult<std::filesystem::path> saved = DeviceError{video.string() + " is not a video the album takes"};
  if (isVideoCompatibleWithSavedPhotosAlbum(video))
    saved = AtomicFile::copy(video, newAlbumFile(video.extension().string()));
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), saved = std::move(saved)]() mutable {
    if (!alive.expired() && done) done(std::move(saved));
  });
}

bool FolderPhotoLibrary::isVideoCompatibleWithSavedPhotosAlbum(const std::filesystem::path& video) const {
  std::error_code code;
  return MediaFileKind::of(video) == MediaKind::movie && std::filesystem::is_regular_file(video, code);
}

}  // namespace qzv
