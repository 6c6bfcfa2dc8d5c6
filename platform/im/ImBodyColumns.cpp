/*
 * Converts a message body to and from its block of 17 columns. bind() fills all of them, with
 * defaults for fields that do not belong to the body's kind, and read() takes the kind from the
 * first column and then looks only at the columns of that kind. Stored numbers, ids and file names
 * are checked, and one bad value makes read() give up the whole body. bindUnreadable() writes kind
 * 0, which read() refuses, so the stored text is kept without passing for a message.
 */
#include "platform/im/ImBodyColumns.h"

#include "platform/im/ImIds.h"

#include <cmath>

namespace qzv::imbody {

namespace {

// Offsets from the body's first column, in the order of the header's column list: with first at 1,
// type is 1 and address 17. Change both together, or values land in the wrong columns.
enum Column {
  type, text, name, remote, thumbnailRemote, local, thumbnailLocal, state, thumbnailState, width, height,
  thumbnailWidth, thumbnailHeight, duration, latitude, longitude, address
};

constexpr std::int64_t maxPixels = 1 << 16;

// An empty id is accepted, so a file body without one is still readable.
bool isFileId(std::string_view id) { return id.empty() || isSafeImToken(id); }

// One plain name only: with a "/" or ".." the joined path could leave the files folder, and an
// absolute name would replace the folder altogether.
bool isPlainFileName(std::string_view name) {
  return name.empty() || (name.find('/') == std::string_view::npos && name != "." && name != "..");
}

bool inRange(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

// Reads the columns of one row, numbered from the body's first column.
class Row {
 public:
  Row(const ImDatabase::Statement& row, int first) : row_(row), first_(first) {}
  std::string_view text(Column column) const { return row_.textView(first_ + column); }
  std::int64_t integer(Column column) const { return row_.integer(first_ + column); }
  double real(Column column) const { return row_.real(first_ + column); }

 private:
  const ImDatabase::Statement& row_;
  int first_;
};

// A local file name as a path in the files folder; false when it leaves it.
bool readLocal(std::string_view name, const std::filesystem::path& filesFolder, std::filesystem::path& path) {
  if (!isPlainFileName(name)) return false;
  // An empty name leaves path as it was; joining it would yield the folder itself.
  if (!name.empty()) path = filesFolder / name;
  return true;
}

}  // namespace

void bind(ImDatabase::Statement& statement, int first, const ImMessageBody& body) {
  auto at = [first](Column column) { return first + column; };
  std::string_view none;
  auto kindOnly = [&](bool kind, std::string_view value) { return kind ? value : none; };
  auto numberIf = [](bool kind, std::int64_t value) { return kind ? value : std::int64_t{0}; };
  bool hasFile = body.hasFile();
  bool image = body.type == ImBodyType::image;
  bool location = body.type == ImBodyType::location;
  // Only the file name is stored; readLocal() puts the files folder in front again, so rows do not
  // depend on where that folder lies.
  std::string localName = hasFile ? body.localPath.filename().string() : std::string();
  std::string thumbnailName = image ? body.thumbnailLocalPath.filename().string() : std::string();
  statement.bind(at(type), static_cast<std::int64_t>(body.type));
  statement.bind(at(text), kindOnly(body.type == ImBodyType::text, body.text));
  statement.bind(at(name), kindOnly(hasFile, body.displayName));
  statement.bind(at(remote), kindOnly(hasFile, body.remotePath));
  statement.bind(at(thumbnailRemote), kindOnly(image, body.thumbnailRemotePath));
  statement.bind(at(local), localName);
  statement.bind(at(thumbnailLocal), thumbnailName);
  statement.bind(at(state), hasFile ? static_cast<std::int64_t>(body.downloadState) : std::int64_t{1});
  statement.bind(at(thumbnailState), image ? static_cast<std::int64_t>(body.thumbnailDownloadState) : std::int64_t{1});
  statement.bind(at(width), numberIf(image, body.size.width));
  statement.bind(at(height), numberIf(image, body.size.height));
  statement.bind(at(thumbnailWidth), numberIf(image, body.thumbnailSize.width));
  statement.bind(at(thumbnailHeight), numberIf(image, body.thumbnailSize.height));
  statement.bind(at(duration), numberIf(body.type == ImBodyType::voice, body.duration));
  statement.bind(at(latitude), location ? body.coordinate.latitude : 0.0);
  statement.bind(at(longitude), location ? body.coordinate.longitude : 0.0);
  statement.bind(at(address), kindOnly(location, body.address));
}

void bindUnreadable(ImDatabase::Statement& statement, int first, std::string_view stored) {
  ImMessageBody empty;
  // Gives all 17 parameters a value first; the two binds below then replace type and text, so they
  // must come after it.
  bind(statement, first, empty);
  statement.bind(first + type, std::int64_t{0});
  statement.bind(first + text, stored);
}

std::optional<ImMessageBody> read(const ImDatabase::Statement& statement, int first,
                                  const std::filesystem::path& filesFolder) {
  Row row(statement, first);
  std::int64_t kind = row.integer(type);
  // Checked before the cast, so body.type holds one of the five kinds the switch handles.
  if (!inRange(kind, 1, 5)) return std::nullopt;
  ImMessageBody body;
  body.type = static_cast<ImBodyType>(kind);
  switch (body.type) {
    case ImBodyType::text:
      body.text = row.text(text);
      if (body.text.empty()) return std::nullopt;
      return body;
    case ImBodyType::location:
      body.coordinate = ImCoordinate{row.real(latitude), row.real(longitude)};
      // A comparison with NaN is false, so the "> 90" test alone would let it through.
      if (!std::isfinite(body.coordinate.latitude) || std::abs(body.coordinate.latitude) > 90 ||
          !std::isfinite(body.coordinate.longitude) || std::abs(body.coordinate.longitude) > 180)
        return std::nullopt;
      body.address = row.text(address);
      return body;
    case ImBodyType::image:
    case ImBodyType::video:
    case ImBodyType::voice:
      // The three file kinds share the checks below the switch.
      break;
  }
  body.remotePath = row.text(remote);
  body.displayName = row.text(name);
  std::int64_t fileState = row.integer(state);
  if (!isFileId(body.remotePath) || !inRange(fileState, 0, 2) || !readLocal(row.text(local), filesFolder, body.localPath))
    return std::nullopt;
  body.downloadState = static_cast<ImDownloadState>(fileState);
  if (body.type == ImBodyType::image) {
    body.thumbnailRemotePath = row.text(thumbnailRemote);
    std::int64_t thumbnailFileState = row.integer(thumbnailState);
    // Kept in 64 bits until checked: cast to int first, 4294967297 would typically turn into 1 and
    // pass.
    std::int64_t sizes[] = {row.integer(width), row.integer(height), row.integer(thumbnailWidth),
                            row.integer(thumbnailHeight)};
    for (auto size : sizes)
      if (!inRange(size, 0, maxPixels)) return std::nullopt;
    if (!isFileId(body.thumbnailRemotePath) || !inRange(thumbnailFileState, 0, 2) ||
        !readLocal(row.text(thumbnailLocal), filesFolder, body.thumbnailLocalPath))
      return std::nullopt;
    body.size = ImSize{static_cast<int>(sizes[0]), static_cast<int>(sizes[1])};
    body.thumbnailSize = ImSize{static_cast<int>(sizes[2]), static_cast<int>(sizes[3])};
    body.thumbnailDownloadState = static_cast<ImDownloadState>(thumbnailFileState);
  }
  if (body.type == ImBodyType::voice) {
    std::int64_t seconds = row.integer(duration);
    // Up to one day: 86400 passes, 86401 does not.
    if (!inRange(seconds, 0, 24 * 3600)) return std::nullopt;
    body.duration = static_cast<int>(seconds);
  }
  return body;
}

}  // namespace qzv::imbody
