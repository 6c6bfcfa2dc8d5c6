/*
 * Builds one text button and a set of 30-point icons, each icon a coloured rounded square with a
 * white mark. The mark's function runs last and relies on the white source already being set.
 */
#include "app/images/PaymentPictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

namespace qzv::pictures {

namespace {

// A rounded square of `colour` with a white mark drawn by `mark`.
Picture wayIcon(std::string name, Colour colour, std::function<void(cairo_t*)> mark) {
  // The mark is moved into the callback, as the parameter is gone by the time the callback runs.
  return {std::move(name), 30, 30, [colour, mark = std::move(mark)](cairo_t* c) {
            setColour(c, colour);
            roundedRect(c, 0, 0, 30, 30, 7);
            cairo_fill(c);
            setColour(c, white);
            mark(c);
          }};
}

}  // namespace

Pictures paymentPictures() {
  return {{"orderDetail", 45, 13, [](cairo_t* c) {
             setColour(c, purple);
             centredText(c, "我的订单", 10.5, false, 0, 45);
           }}};
}

Pictures samplePayWayPictures() {
  return {
      wayIcon("wallet", Colour::rgb(242, 160, 52),
              [](cairo_t* c) {
                roundedRect(c, 6, 9, 18, 13, 2.5);
                stroke(c, 2);
                // The clasp sits at y = 15.5, halfway between the wallet's edges at 9 and 22.
                disc(c, 19.5, 15.5, 1.8);
              }),
      wayIcon("alipay", Colour::rgb(22, 120, 255), [](cairo_t* c) { centredText(c, "支", 17, true, 5, 30); }),
      wayIcon("wechatpay", Colour::rgb(26, 173, 25),
              [](cairo_t* c) {
                polyline(c, {{8, 15.5}, {13, 20.5}, {22, 10}});
                stroke(c, 3);
              }),
  };
}

}  // namespace qzv::pictures
