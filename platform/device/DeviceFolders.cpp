/*
 * Turns build settings and fixed names into the paths that the device services use. It only
 * composes paths: nothing is created or checked for existence here.
 */
#include "platform/device/DeviceFolders.h"

#include "generated/BuildPaths.h"
#include "platform/core/Application.h"

namespace qzv {

// With base /data, "Photos" becomes /data/Photos while "/srv/pics" stays as it is.
std::filesystem::path DeviceFolders::resolve(const std::string& setting, const std::filesystem::path& base) {
  std::filesystem::path path(setting);
  return path.is_absolute() ? path : base / path;
}

DeviceFolders DeviceFolders::of(const Application& app) {
  const BuildSettings& settings = app.settings();
  const std::filesystem::path& data = app.dataDir();
  DeviceFolders folders;
  folders.photoLibrary = resolve(settings.textOr("photo_library_dir", "Photos"), data);
  folders.camera = resolve(settings.textOr("camera_dir", "Camera"), data);
  folders.album = resolve(settings.textOr("album_dir", "Album"), data);
  folders.addressBook = resolve(settings.textOr("address_book_file", "Contacts.vcf"), data);
  // The default table lies in the source tree, so a relative setting is resolved against that and
  // not against the data folder.
  folders.placeTable = resolve(settings.textOr("place_table", "platform/device/data/places.json"), QZV_SOURCE_DIR);
  // From here on no setting is consulted; these paths move only with the data folder.
  folders.shareOutbox = data / "Outbox" / "Share";
  folders.mailOutbox = data / "Outbox" / "Mail";
  folders.mailDrafts = data / "Drafts" / "Mail";
  folders.analyticsFile = data / "Analytics" / "events.jsonl";
  folders.temporary = data / "tmp";
  return folders;
}

}  // namespace qzv
