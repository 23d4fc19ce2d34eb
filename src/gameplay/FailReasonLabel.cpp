/*
 * Rebuilds the sentence from the stored reason and body on enabling and on each update.
 */
#include "gameplay/FailReasonLabel.h"

#include "gameplay/FailReason.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "state/TrelmManager.h"

namespace trelm {

void FailReasonLabel::declare(Declare<FailReasonLabel>& d) { d.field("reasonText", &FailReasonLabel::reasonText); }

void FailReasonLabel::onEnable() { show(); }

void FailReasonLabel::update() { show(); }

void FailReasonLabel::show() {
    const TrelmManager& m = TrelmManager::Instance(engine());
    const std::string line = failReasonText(m.failReason, m.failBody);
    // Sets the text only when the sentence differs; an unknown reason gives an empty line.
    if (reasonText->text() != line) reasonText->setText(line);
}

}
