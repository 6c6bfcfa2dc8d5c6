/*
 * Hands out base rules for HTML elements as one constant piece of CSS text. Nothing is built or
 * copied on a call, so there is no state, no failure path and no required order of calls. Early
 * rules set how elements are displayed, and later ones add margins, fonts and list markers to some
 * of the same elements.
 */
#include "platform/render/HtmlDefaultStyle.h"

namespace qzv {

// The pointer refers to a string literal, which lives as long as the program, so callers must
// neither free nor change it.
const char* HtmlDefaultStyle::css() {
  // Everything up to the closing delimiter belongs to the sheet, so a C++ comment written in here
  // would reach the CSS parser as text. Margins in em follow the element's own font size: under a
  // 16px parent, h1 is 32px and its 0.67em margins are 21.44px. The nested list rule names two
  // elements in its selector, so it outweighs the single-name margin rule for ul.
  return R"css(
html { display: block; position: relative; }
head, script, style, title, meta, link, base, template, noscript, datalist { display: none; }
body { display: block; margin: 8px; }
address, article, aside, blockquote, center, details, dialog, div, dl, dt, fieldset, figcaption, figure,
footer, form, header, hgroup, hr, legend, main, menu, nav, ol, p, pre, section, summary, ul { display: block; }
p, blockquote, figure, ul, ol, dl, pre, menu { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { display: block; font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { display: block; font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { display: block; font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4 { display: block; font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { display: block; font-size: 0.83em; font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { display: block; font-size: 0.67em; font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; }
ul, menu { list-style-type: disc; padding-left: 40px; }
ol { list-style-type: decimal; padding-left: 40px; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { display: block; margin-left: 40px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
a { color: #0000ee; text-decoration: underline; cursor: pointer; }
hr { border-style: inset; border-width: 1px; border-color: #c0c0c0; margin-top: 0.5em; margin-bottom: 0.5em; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
img { display: inline-block; }
input, button, select, textarea { display: inline-block; }
br { display: block; }
)css";
}

}  // namespace qzv
