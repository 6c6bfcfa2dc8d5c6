// The template element "list": a ListView, with the attributes
// lines (1 to 4 columns, or rows when horizontal), horizontal, paging,
// scrolls, bounces and animation (seconds of the relayout slide).
#pragma once

namespace qzv {

class ElementKinds;

void addListElements(ElementKinds& kinds);

}  // namespace qzv
