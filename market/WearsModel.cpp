/*
 * Connects each product operation to the members that its reply fills. The constructor registers
 * one keeper per operation, mostly through keepParts, which maps reply keys to members. Several
 * operations write the same member, so a getter shows whichever of their replies came last.
 */
#include "market/WearsModel.h"

#include "market/WearsController.h"
#include "platform/api/ApiReply.h"

#include <vector>

namespace qzv {

WearsModel::WearsModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  app.shared<WearsController>();
  const Part product{&WearsModel::product_, "product"};
  // page_ is also written by getEval below, so a review reply replaces the search's page.
  keepParts(WearsController::searchWears, {{&WearsModel::page_, "page"}, {&WearsModel::productArray_, "productArray"}},
       true);
  keepParts(WearsController::getWearsCatagory, {{&WearsModel::productCataArray_, "productCataArray"}});
  keepParts(WearsController::addWears, {product});
  keepParts(WearsController::getWearsDetail, {product}, true);
  keepParts(WearsController::getWearsDetailOther, {product}, true);
  keepParts(WearsController::getExt, {{&WearsModel::productExtension_, "productExtension"}});
  keepParts(WearsController::delisting, {});
  keepParts(WearsController::listing, {});
  keepParts(WearsController::editWears, {product});
  keepParts(WearsController::getEval, {{&WearsModel::evalTotalArray_, "evalTotalArray"},
                                    {&WearsModel::productEvalArray_, "productEvalArray"},
                                    {&WearsModel::page_, "page"}});
  // The payment replies are kept whole, as the envelope, rather than by key.
  keep(WearsController::getAccessToken, [this](const ApiReply& reply) { accessDict_ = reply.envelope(); });
  keep(WearsController::getPrepayId, [this](const ApiReply& reply) { prepayid_ = reply.envelope(); });
}

// Each part pairs a member pointer with a key, so {product_, "product"} becomes product_ =
// reply.value("product"). The list is copied into a vector because the lambda outlives the call.
void WearsModel::keepParts(const OperationName& operation, std::initializer_list<Part> parts, bool loads) {
  keep(operation, [this, kept = std::vector<Part>(parts), loads](const ApiReply& reply) {
    for (const auto& [property, key] : kept) this->*property = reply.value(key);
    if (loads) setLoaded(true);
  });
}

}  // namespace qzv
