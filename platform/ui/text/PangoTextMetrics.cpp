/*
 * Builds a throwaway TextLayout on the shared engine for each question, so no setting carries over
 * from one measurement to the next.
 */
#include "platform/ui/text/PangoTextMetrics.h"

#include "platform/core/Application.h"
#include "platform/ui/text/TextLayout.h"

namespace qzv {

PangoTextMetrics::PangoTextMetrics(Application& app) : engine_(app.shared<TextEngine>()) {}

TextSize PangoTextMetrics::sizeOf(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak,
                                  double lineSpacing) const {
  TextLayout layout(engine_, std::string(text), font);
  layout.setMaxWidth(maxWidth);
  layout.setLineBreak(lineBreak);
  layout.setLineSpacing(lineSpacing);
  return layout.size();
}

// Takes no line spacing, which moves lines apart without changing where they break.
int PangoTextMetrics::lineCount(std::string_view text, const Font& font, double maxWidth, LineBreak lineBreak) const {
  TextLayout layout(engine_, std::string(text), font);
  layout.setMaxWidth(maxWidth);
  layout.setLineBreak(lineBreak);
  return layout.lineCount();
}

}  // namespace qzv
