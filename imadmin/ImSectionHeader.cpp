/*
 * Builds a new header view at each call, ready to be handed to a table.
 */
#include "imadmin/ImSectionHeader.h"

#include "platform/ui/view/Label.h"

namespace qzv {

// The label stays 100 points wide whatever the width, so the title has x 10 to 110.
std::shared_ptr<View> ImSectionHeader::make(Points width, const std::string& title) {
  auto header = View::make<View>();
  header->setFrame({0, 0, width, height});
  header->setBackgroundColor(Color::white(0.88));
  auto label = View::make<Label>();
  label->setFrame({10, 0, 100, height});
  label->setBackgroundColor(Color::clear());
  label->mutableStyle().font = Font{"", 14, false};
  label->setText(title);
  header->addSubview(label);
  return header;
}

}  // namespace qzv
