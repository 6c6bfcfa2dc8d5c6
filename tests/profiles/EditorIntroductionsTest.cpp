/*
 * Drives the profile editor's voice and video introduction rows through their choice sheets,
 * against a fake server and fake audio, movie, photo and export devices. A test signs a member
 * record in, opens the editor on it, taps a row's choice and lets the screen settle, then reads
 * the requests, tips, settings and device records left behind. Replies and device results have to
 * be in place before the tap that uses them. Tests that open an editor per case share one page
 * stack, so they first pop back to the page below.
 */
#include "platform/store/SettingsStore.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "tests/profiles/IntroductionScreens.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qzv::test {
namespace {

class EditorIntroductionsTest : public IntroductionScreens {
 protected:
  // Reads the title and choices while the sheet is up, then dismisses it with "取消" so that the
  // next tap meets the rows again. A row that can't be tapped gives an empty list, and `title`
  // then keeps whatever it held before.
  std::vector<std::string> sheetOf(std::string_view row, std::string* title = nullptr) {
    if (!screen.tap(row)) return {};
    if (title && screen.sheet()) *title = screen.sheet()->title();
    auto choices = screen.sheetChoices();
    screen.chooseSheet("取消");
    settle();
    return choices;
  }
  // A camera recording in a folder of its own, as the picker hands it over.
  std::filesystem::path cameraMovie() {
    const std::filesystem::path folder = app().dataDir() / "camera";
    // Does not fail when the folder already exists, so a looping test can ask for a fresh
    // recording in each pass.
    std::filesystem::create_directories(folder);
    MediaFixtures::writeMovie(folder / "capture.mov", "mp42", 600, 3000);
    return folder / "capture.mov";
  }
};

TEST_F(EditorIntroductionsTest, TheSheetsOfferWhatTheStoredMemberHas) {
  struct Case {
    std::string audio, video;
    std::vector<std::string> voice, movie;
  } cases[] = {
      {"", "", {"添加", "取消"}, {"添加", "取消"}},
      {voiceClip, "", {"试听", "添加", "删除", "取消"}, {"添加", "取消"}},
      {"", videoClip, {"添加", "取消"}, {"预览", "添加", "删除", "取消"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.audio + " " + c.video);
    // From the second case on this drops the previous editor. `openEditor` then reuses the plain
    // page left at the bottom, as it opens one only when nothing is on screen.
    if (screen.top()) screen.stack().popToFirst(false);
    settle();
    ASSERT_TRUE(openEditor(member(c.audio, c.video)));
    std::string title;
    EXPECT_EQ(sheetOf("#musicButton", &title), c.voice);
    EXPECT_EQ(title, "音频介绍");
    EXPECT_EQ(sheetOf("#videoButton", &title), c.movie);
    EXPECT_EQ(title, "视频介绍");
  }
  // A null address counts as none.
  Json nulls = member("", "");
  nulls["user_audio"] = nullptr;
  // No new editor is opened: the last case's editor takes the tap with the null in the signed-in
  // record.
  signedIn(nulls);
  EXPECT_EQ(sheetOf("#musicButton"), (std::vector<std::string>{"添加", "取消"}));
}

// `playersGone` is the thread through this test: 0 during the first clip, 1 at the second tap, 2
// when the editor comes back on screen, 3 when a recording is started. Each "试听" also sends a new
// request, as the second tap raises the count for the same address to 2.
TEST_F(EditorIntroductionsTest, ListeningFetchesAndPlaysOnceAndASecondTapRestarts) {
  ASSERT_TRUE(openEditor(member(voiceClip, "")));
  server.answer(voiceClip, FakeReply::text("ID3 voice"));
  ASSERT_TRUE(choose("#musicButton", "试听"));
  settle();
  ASSERT_EQ(sent(voiceClip), 1u);
  FakeAudioPlayer* first = devices.audio.lastPlayer;
  ASSERT_TRUE(first && first->isPlaying());
  EXPECT_EQ(first->loops(), 0);
  // The reply is played from a file in the documents folder, not from the address as a video
  // preview is.
  EXPECT_EQ(devices.audio.playerFiles.back(), app().documentsDir() / "tempuserAudio.mp3");

  ASSERT_TRUE(choose("#musicButton", "试听"));
  // Checked before `settle`, so the old clip has to go with the tap itself and not when the second
  // download arrives.
  EXPECT_EQ(devices.audio.playersGone, 1) << "the first clip stops at the tap";
  settle();
  EXPECT_EQ(sent(voiceClip), 2u);
  FakeAudioPlayer* second = devices.audio.lastPlayer;
  ASSERT_TRUE(second->isPlaying());
  EXPECT_EQ(second->plays, 1);

  // The editor coming on screen again stops it.
  screen.stack().push(Board::make<PageBelow>(app()), false);
  settle();
  // Being covered by another page leaves the clip playing. The count moves from 1 to 2 only after
  // the pop below.
  EXPECT_EQ(devices.audio.playersGone, 1);
  screen.stack().pop(true);
  settle();
  ASSERT_EQ(top<UserEditInfoBoard_iPhone>(), editor);
  EXPECT_EQ(devices.audio.playersGone, 2);
  // Still the two files of the two taps: coming back stops the clip without starting another.
  EXPECT_EQ(devices.audio.playerFiles.size(), 2u);

  // Recording a new voice stops the one playing.
  ASSERT_TRUE(choose("#musicButton", "试听"));
  settle();
  ASSERT_TRUE(devices.audio.lastPlayer->isPlaying());
  ASSERT_TRUE(choose("#musicButton", "添加"));
  EXPECT_EQ(devices.audio.playersGone, 3);
}

// The record is swapped while the sheet is open. The sheet offers "试听" or "预览" because the record
// had a clip at the tap, but the choice reads the record again and finds none, so it ends in a tip
// with no request and no player.
TEST_F(EditorIntroductionsTest, WithoutAStoredIntroductionNothingPlays) {
  ASSERT_TRUE(openEditor(member("", "")));
  // The record changed since the editor opened: the choices still read it at once.
  signedIn(member(voiceClip, videoClip));
  ASSERT_TRUE(screen.tap("#musicButton"));
  signedIn(member("", ""));
  ASSERT_TRUE(screen.chooseSheet("试听"));
  EXPECT_EQ(tip(), "没有音频！");
  screen.advance(2);
  signedIn(member(voiceClip, videoClip));
  ASSERT_TRUE(screen.tap("#videoButton"));
  signedIn(member(voiceClip, ""));
  ASSERT_TRUE(screen.chooseSheet("预览"));
  EXPECT_EQ(tip(), "没有视频！");
  settle();
  EXPECT_TRUE(requests(voiceClip).empty());
  EXPECT_TRUE(devices.audio.playerFiles.empty());
  EXPECT_TRUE(devices.movies.made.empty());
}

// No reply is set up for the clip, because the movie player is handed the stored address itself.
TEST_F(EditorIntroductionsTest, PreviewPlaysTheStoredVideoFromTheServer) {
  ASSERT_TRUE(openEditor(member("", videoClip)));
  ASSERT_TRUE(choose("#videoButton", "预览"));
  settle();
  ASSERT_EQ(devices.movies.made.size(), 1u);
  EXPECT_EQ(devices.movies.made[0]->contentAddress(), videoClip);
  EXPECT_TRUE(devices.movies.made[0]->isPlaying());
}

// Each row goes through a refused delete and then an accepted one in the same editor, so the
// second half also shows that a refusal leaves the row usable.
TEST_F(EditorIntroductionsTest, DeletingSendsAtOnceAndTheAcceptedDeleteReadsTheMember) {
  struct Case {
    const char* row;
    const char* method;
    const char* setting;
  } cases[] = {{"#musicButton", "qzv.user.audio.del", "musicStr"}, {"#videoButton", "qzv.user.video.del", "videoStr"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    if (screen.top()) screen.stack().popToFirst(false);
    settle();
    ASSERT_TRUE(openEditor(member(voiceClip, videoClip)));
    // A path left by an earlier upload. The refused delete must keep it and the accepted one must
    // remove it; the file is not needed, since the test looks only at whether the key is there.
    settings().set(c.setting, Json("/some/file"));
    server.clearRequests();

    // Refused: the server's words, nothing else changes.
    server.answerJson(c.method, envelope("Error", "删不掉"));
    ASSERT_TRUE(choose(c.row, "删除"));
    EXPECT_FALSE(loading()) << "no loading tip";
    settle();
    EXPECT_EQ(tip(), "删不掉");
    EXPECT_TRUE(settings().has(c.setting));
    EXPECT_TRUE(requests("qzv.user.info.get").empty());
    EXPECT_FALSE(editor->edited());

    screen.advance(2);
    server.answerJson(c.method, success());
    // The member read back has neither introduction, which is why the row's sheet at the end of
    // the pass no longer offers "删除".
    server.answerJson("qzv.user.info.get", success({{"user", member("", "")}}));
    ASSERT_TRUE(choose(c.row, "删除"));
    settle();
    // One refused and one accepted request; the requests were cleared at the start of this case,
    // so the other row's are not counted.
    ASSERT_EQ(sent(c.method), 2u);
    EXPECT_EQ(lastField(c.method, "uid"), ownId);
    EXPECT_EQ(tip(), "删除成功！");
    EXPECT_FALSE(settings().has(c.setting));
    EXPECT_EQ(sent("qzv.user.info.get"), 1u);
    EXPECT_TRUE(editor->edited());
    screen.advance(2);
    EXPECT_EQ(sheetOf(c.row), (std::vector<std::string>{"添加", "取消"}));
  }
}

// An upload needs both a finished export and the highest quality preset. The last case reports a
// completed export but offers passthrough alone, and still ends in the failure tip.
TEST_F(EditorIntroductionsTest, ARecordedVideoIsUploadedOnlyOnceItsExportCompleted) {
  struct Case {
    const char* what;
    std::vector<std::string> presets;
    ExportResult::Status status;
    bool uploads;
  } cases[] = {
      {"completed", {ExportPreset::highestQuality}, ExportResult::Status::completed, true},
      {"failed", {ExportPreset::highestQuality}, ExportResult::Status::failed, false},
      {"cancelled", {ExportPreset::highestQuality}, ExportResult::Status::cancelled, false},
      {"unsuitable", {ExportPreset::passthrough}, ExportResult::Status::completed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (screen.top()) screen.stack().popToFirst(false);
    settle();
    ASSERT_TRUE(openEditor(member("", "")));
    server.clearRequests();
    // Seeded so that both outcomes show: a successful upload replaces this path, while a failed
    // export removes it.
    settings().set("videoStr", Json("/an/older/upload.mp4"));
    devices.exporter.presets = c.presets;
    devices.exporter.status = c.status;
    const std::filesystem::path recorded = cameraMovie();
    std::ifstream in(recorded, std::ios::binary);
    // The bytes are read before the pick because the recording is deleted afterwards, and the
    // uploaded file is compared with them.
    const std::string movieBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    devices.photos.nextPick = FakePhotoLibrary::movie(recorded);
    server.answerJson("qzv.user.video.upload", success({{"url", videoClip}}));
    server.answerJson("qzv.user.info.get", success({{"user", member("", videoClip)}}));

    ASSERT_TRUE(choose("#videoButton", "添加"));
    ASSERT_FALSE(devices.photos.picks.empty());
    const PickOptions& pick = devices.photos.picks.back();
    EXPECT_EQ(pick.source, MediaSource::camera);
    EXPECT_FALSE(pick.images);
    EXPECT_TRUE(pick.movies);
    EXPECT_EQ(pick.maxMovieDuration, seconds(8));
    screen.runUntilIdle();
    // Looked at between the export and the end of the upload: the loading tip is up only in the
    // case that sends something.
    EXPECT_EQ(loading(), c.uploads);
    settle();

    EXPECT_FALSE(std::filesystem::exists(recorded)) << "the camera's recording goes";
    const auto uploads = requests("qzv.user.video.upload");
    ASSERT_EQ(uploads.size(), c.uploads ? 1u : 0u);
    if (!c.uploads) {
      EXPECT_EQ(tip(), "上传失败！");
      EXPECT_FALSE(settings().has("videoStr"));
      EXPECT_FALSE(editor->edited());
      continue;
    }
    EXPECT_EQ(uploads[0].timeout, seconds(30));
    ASSERT_EQ(uploads[0].files.size(), 1u);
    EXPECT_EQ(uploads[0].files[0].field, "video");
    EXPECT_EQ(uploads[0].files[0].fileName, "capturedvideo.mp4");
    EXPECT_EQ(uploads[0].files[0].contentType, "video/mp4");
    EXPECT_EQ(uploads[0].files[0].bytes, movieBytes);
    // The stored path is that of the exported file, beside the recording and with its base name,
    // whereas the upload carries the fixed name "capturedvideo.mp4".
    EXPECT_EQ(settings().text("videoStr"), (recorded.parent_path() / "capture.mp4").string());
    EXPECT_EQ(tip(), "上传成功！");
    EXPECT_EQ(sent("qzv.user.info.get"), 1u);
    EXPECT_TRUE(editor->edited());
    screen.advance(2);
    EXPECT_EQ(sheetOf("#videoButton"), (std::vector<std::string>{"预览", "添加", "删除", "取消"}));
  }
}

TEST_F(EditorIntroductionsTest, AVideoUploadRefusedOrFailedSaysSoAndACancelledCameraSendsNothing) {
  ASSERT_TRUE(openEditor(member("", "")));
  struct Case {
    FakeReply reply;
    const char* tip;
  } cases[] = {{FakeReply::json(envelope("Error", "视频太大")), "视频太大"},
               {FakeReply::withStatus(500, "oops"), "上传失败！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    // The recording is written anew in each pass, as the editor deletes it after use.
    devices.photos.nextPick = FakePhotoLibrary::movie(cameraMovie());
    server.answer("qzv.user.video.upload", c.reply);
    ASSERT_TRUE(choose("#videoButton", "添加"));
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading());
    EXPECT_FALSE(editor->edited());
    screen.advance(2);
    // Takes away the exported file so that the second pass starts without one at the same path.
    std::filesystem::remove(app().dataDir() / "camera" / "capture.mp4");
  }
  EXPECT_EQ(sent("qzv.user.video.upload"), 2u);

  server.clearRequests();
  devices.photos.nextPick = FakePhotoLibrary::cancelled();
  ASSERT_TRUE(choose("#videoButton", "添加"));
  settle();
  EXPECT_TRUE(requests("qzv.user.video.upload").empty());
  // The exporter's list is not cleared with the requests, so 2 stands for the two passes above.
  EXPECT_EQ(devices.exporter.exports.size(), 2u) << "a cancelled camera exports nothing";

  // No camera: "添加" opens nothing.
  const auto picks = devices.photos.picks.size();
  // The pick count was taken before the camera goes, so an unchanged count means that no picker
  // was opened.
  devices.photos.available.erase(MediaSource::camera);
  ASSERT_TRUE(choose("#videoButton", "添加"));
  settle();
  EXPECT_EQ(devices.photos.picks.size(), picks);
}

}  // namespace
}  // namespace qzv::test
