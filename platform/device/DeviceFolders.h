// Where the device stand-ins keep and find their files: the folders and files
// that the build settings name (photo library, camera, album, address book,
// audio input, place table), each resolved against the data folder when the
// setting is a relative path. Read once from an Application; a plain value.
#pragma once

#include <filesystem>
#include <string>

namespace qzv {

class Application;

struct DeviceFolders {
  std::filesystem::path photoLibrary;  // pictures and movies the library offers
  std::filesystem::path camera;        // what the camera "sees": the files it captures
  std::filesystem::path album;         // where saved pictures and videos go
  std::filesystem::path addressBook;   // the vCard file of the address book
  std::filesystem::path placeTable;    // the JSON place table of reverse geocoding
  std::filesystem::path shareOutbox;   // shared items
  std::filesystem::path mailOutbox;    // sent mails (.eml)
  std::filesystem::path mailDrafts;    // saved mails (.eml)
  std::filesystem::path analyticsFile; // JSON lines of usage events
  std::filesystem::path temporary;     // hand-over copies (picked movies)

  // The folders of `app`: settings "photo_library_dir", "camera_dir",
  // "album_dir", "address_book_file" relative to the data folder;
  // "place_table" relative to the source tree; the rest fixed under the data folder.
  static DeviceFolders of(const Application& app);

  // `setting` as a path: absolute as given, else below `base`.
  static std::filesystem::path resolve(const std::string& setting, const std::filesystem::path& base);
};

}  // namespace qzv
