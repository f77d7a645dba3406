/*
 * Keeps one multiplicator per runtime, in the runtime's context, and sets it to 0 on the
 * component's first frame.
 */
#include "game/waves/BossMultiplicator.h"

#include "platform/Runtime.h"
#include "platform/RuntimeContext.h"

namespace gatehold {

BossMultiplicator::ClassValues& BossMultiplicator::Of(engine::Runtime& runtime) {
  return runtime.context().Get<ClassValues>();
}

void BossMultiplicator::OnFirstFrame() {
  Of(runtime()).Multiplicator = 0;
}

}  // namespace gatehold
