#pragma once
// What lies under another page, behind another tab or under the top state of a screen stays out
// of the accessibility tree: a stack of pages (every QStackedWidget) and the navigator list only
// the children they show. Qt lists hidden pages too, and the rows of an item view in a hidden
// page still claim to be showing, so a screen reader would start reading the people list from
// under whatever covers it.

namespace gizli_sayfalar {

// Installs the accessibility factory once for the whole run (the navigator calls it).
void kur();

}  // namespace gizli_sayfalar
