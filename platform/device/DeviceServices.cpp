/*
 * Builds the local implementation of each device service and registers it with the application
 * under its interface type. Each constructor receives the application itself, and some use it at
 * once, so its settings and main loop must be ready before this runs.
 */
#include "platform/device/DeviceServices.h"

#include "platform/device/AbsentProximitySensor.h"
#include "platform/device/ConfiguredLocationService.h"
#include "platform/device/FileMediaExporter.h"
#include "platform/device/FolderPhotoLibrary.h"
#include "platform/device/FolderQrScanner.h"
#include "platform/device/LocalAudioDevice.h"
#include "platform/device/LocalAudioSession.h"
#include "platform/device/LocalMoviePlayback.h"
#include "platform/device/LocalPushNotifications.h"
#include "platform/device/MemoryPasteboard.h"
#include "platform/device/OutboxMailComposer.h"
#include "platform/device/PlaceTableGeocoder.h"
#include "platform/device/RecordedSystemSounds.h"
#include "platform/device/SpawnSystemBrowser.h"
#include "platform/device/SystemNetworkInterfaces.h"
#include "platform/device/VCardAddressBook.h"

#include "platform/core/Application.h"

namespace qzv {

void installDeviceServices(Application& app) {
  // The template argument is the interface, and make_shared names the class behind it. To swap an
  // implementation, change the second and keep the first.
  app.install<PushNotifications>(std::make_shared<LocalPushNotifications>(app));
  app.install<PhotoLibrary>(std::make_shared<FolderPhotoLibrary>(app));
  app.install<AudioSession>(std::make_shared<LocalAudioSession>(app));
  app.install<AudioDevice>(std::make_shared<LocalAudioDevice>(app));
  app.install<ProximitySensor>(std::make_shared<AbsentProximitySensor>(app));
  // The exporter's constructor already takes app.loop() for its work queue.
  app.install<MediaExporter>(std::make_shared<FileMediaExporter>(app));
  app.install<MoviePlayback>(std::make_shared<LocalMoviePlayback>(app));
  // This constructor reads the configured position straight away and keeps its own copy. Settings
  // changed afterwards do not reach it; moveTo() does. It also holds a reference to the
  // application, which therefore has to outlive the service.
  app.install<LocationService>(std::make_shared<ConfiguredLocationService>(app));
  app.install<Geocoder>(std::make_shared<PlaceTableGeocoder>(app));
  app.install<QrScanner>(std::make_shared<FolderQrScanner>(app));
  app.install<AddressBook>(std::make_shared<VCardAddressBook>(app));
  app.install<MailComposer>(std::make_shared<OutboxMailComposer>(app));
  app.install<SystemSounds>(std::make_shared<RecordedSystemSounds>(app));
  app.install<Pasteboard>(std::make_shared<MemoryPasteboard>(app));
  app.install<SystemBrowser>(std::make_shared<SpawnSystemBrowser>(app));
  app.install<NetworkInterfaces>(std::make_shared<SystemNetworkInterfaces>(app));
}

}  // namespace qzv
