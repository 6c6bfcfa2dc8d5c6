/*
 * Ties the shell's pages to request types such as OpenSettings, so that other subsystems can open
 * them without including the board classes.
 */
#include "shell/ShellRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenAgreementPage.h"
#include "common/OpenQrScanner.h"
#include "common/OpenSettings.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "shell/Agreement_Board_iPhone.h"
#include "shell/ErweimaBoard_iPhone.h"
#include "shell/SetupBoard_iPhone.h"

namespace qzv {

void registerShell(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("shell");
  // The openers capture nothing and build the board from the Application they are handed. Each
  // call makes a new board, so no page state carries over between openings.
  registerOpener<OpenSettings>(app, [](Application& app, const OpenSettings&) {
    return Board::make<SetupBoard_iPhone>(app);
  });
  registerOpener<OpenAgreementPage>(app, [](Application& app, const OpenAgreementPage&) {
    return Board::make<Agreement_Board_iPhone>(app);
  });
  registerOpener<OpenQrScanner>(app, [](Application& app, const OpenQrScanner&) {
    return Board::make<ErweimaBoard_iPhone>(app);
  });
}

}  // namespace qzv
