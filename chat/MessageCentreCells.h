// Adds the cell classes of the message centre's lists (summary rows,
// conversation rows, application rows and their swipe rows) to the
// Application's CellClasses, once.
#pragma once

namespace qzv {

class Application;

void addMessageCentreCells(Application& app);

}  // namespace qzv
