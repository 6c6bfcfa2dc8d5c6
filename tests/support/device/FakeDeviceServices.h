// Installs a test double for every device and library service in a test's
// Application and keeps them at hand, so a screen test can script any
// outcome (denied permission, no camera, a failed export, a cancelled payment).
#pragma once

#include "tests/support/device/FakeAddressBook.h"
#include "tests/support/device/FakeAudioDevice.h"
#include "tests/support/device/FakeAudioSession.h"
#include "tests/support/device/FakeGeocoder.h"
#include "tests/support/device/FakeLocationService.h"
#include "tests/support/device/FakeMailComposer.h"
#include "tests/support/device/FakeMediaExporter.h"
#include "tests/support/device/FakeMoviePlayback.h"
#include "tests/support/device/FakeNetworkInterfaces.h"
#include "tests/support/device/FakePaymentClient.h"
#include "tests/support/device/FakePhotoLibrary.h"
#include "tests/support/device/FakeProximitySensor.h"
#include "tests/support/device/FakePushNotifications.h"
#include "tests/support/device/FakeQrScanner.h"
#include "tests/support/device/FakeSocialShare.h"
#include "tests/support/device/FakeSystemBrowser.h"
#include "tests/support/device/RecordingAnalytics.h"

#include "platform/device/MemoryPasteboard.h"
#include "platform/device/RecordedSystemSounds.h"

namespace qzv::test {

class FakeDeviceServices {
 public:
  explicit FakeDeviceServices(Application& app);
  FakeDeviceServices(const FakeDeviceServices&) = delete;
  FakeDeviceServices& operator=(const FakeDeviceServices&) = delete;

  FakePushNotifications& push;
  FakePhotoLibrary& photos;
  FakeAudioSession& audioSession;
  FakeAudioDevice& audio;
  FakeProximitySensor& proximity;
  FakeMediaExporter& exporter;
  FakeMoviePlayback& movies;
  FakeLocationService& location;
  FakeGeocoder& geocoder;
  FakeQrScanner& qrScanner;
  FakeAddressBook& addressBook;
  FakeMailComposer& mail;
  RecordedSystemSounds& sounds;
  MemoryPasteboard& pasteboard;
  FakeSystemBrowser& browser;
  FakeSocialShare& share;
  FakePaymentClient& payment;
  RecordingAnalytics& analytics;
  FakeNetworkInterfaces& network;
};

}  // namespace qzv::test
