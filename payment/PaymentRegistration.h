// Registers what payment brings: the template folders of the checkout
// ("alipay") and of the WeChat payment ("weizhifu"), the checkout
// (OpenCheckout), the group-fee payment (OpenGroupFeePayment) and the
// stand-ins of the wallet and the gifts.
// Called once per Application at start-up, from app/. Main-loop thread.
#pragma once

namespace qzv {

class Application;

void registerPayment(Application& app);

}  // namespace qzv
