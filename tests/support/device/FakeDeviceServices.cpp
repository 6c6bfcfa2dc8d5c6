/*
 * Puts a test double behind each device and library interface of one Application. Each double is
 * installed under its interface type, which is how the code under test asks for it, while the
 * reference kept here has the double's own type, so a test can reach the scripting fields and
 * records that the interface lacks.
 */
#include "tests/support/device/FakeDeviceServices.h"

namespace qzv::test {

// Construct this before the code under test first looks up a service, so that it finds the double.
// The members are plain references and are initialised in the order the header declares them; a
// new service needs an entry in both places. They must not be used after the Application has let
// go of its services.
FakeDeviceServices::FakeDeviceServices(Application& app)
    : push(app.install<PushNotifications>(std::make_shared<FakePushNotifications>(app))),
      photos(app.install<PhotoLibrary>(std::make_shared<FakePhotoLibrary>(app))),
      audioSession(app.install<AudioSession>(std::make_shared<FakeAudioSession>(app))),
      audio(app.install<AudioDevice>(std::make_shared<FakeAudioDevice>(app))),
      proximity(app.install<ProximitySensor>(std::make_shared<FakeProximitySensor>(app))),
      exporter(app.install<MediaExporter>(std::make_shared<FakeMediaExporter>(app))),
      movies(app.install<MoviePlayback>(std::make_shared<FakeMoviePlayback>(app))),
      location(app.install<LocationService>(std::make_shared<FakeLocationService>(app))),
      geocoder(app.install<Geocoder>(std::make_shared<FakeGeocoder>(app))),
      qrScanner(app.install<QrScanner>(std::make_shared<FakeQrScanner>(app))),
      addressBook(app.install<AddressBook>(std::make_shared<FakeAddressBook>(app))),
      mail(app.install<MailComposer>(std::make_shared<FakeMailComposer>(app))),
      sounds(app.install<SystemSounds>(std::make_shared<RecordedSystemSounds>(app))),
      pasteboard(app.install<Pasteboard>(std::make_shared<MemoryPasteboard>(app))),
      browser(app.install<SystemBrowser>(std::make_shared<FakeSystemBrowser>(app))),
      share(app.install<SocialShare>(std::make_shared<FakeSocialShare>(app))),
      payment(app.install<PaymentClient>(std::make_shared<FakePaymentClient>(app))),
      analytics(app.install<UsageAnalytics>(std::make_shared<RecordingAnalytics>(app))),
      network(app.install<NetworkInterfaces>(std::make_shared<FakeNetworkInterfaces>(app))) {}

}  // namespace qzv::test
