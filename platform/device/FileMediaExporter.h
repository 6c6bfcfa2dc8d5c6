// This machine's export. There is no video encoder here, so only a movie
// that already is MPEG-4 can be exported: it is copied to the output (a real
// export, with the same streams). Any other movie has no compatible preset
// and its export fails with that reason; it never reports a success it did
// not have. The copy runs on a worker queue. Owned by the Application;
// main-loop thread only.
#pragma once

#include "platform/device/MediaExporter.h"

#include "platform/core/SerialQueue.h"

#include <memory>

namespace qzv {

class Application;

class FileMediaExporter final : public MediaExporter {
 public:
  explicit FileMediaExporter(Application& app);
  ~FileMediaExporter() override;
  FileMediaExporter(const FileMediaExporter&) = delete;
  FileMediaExporter& operator=(const FileMediaExporter&) = delete;

  std::vector<std::string> compatiblePresets(const std::filesystem::path& movie) const override;
  void exportToMpeg4(const std::filesystem::path& movie, const std::filesystem::path& output,
                     const std::string& preset, std::function<void(ExportResult)> done) override;

 private:
  Application& app_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SerialQueue queue_;
};

}  // namespace qzv
