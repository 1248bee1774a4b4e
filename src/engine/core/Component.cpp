/*
 * Reaches the transform through the owning object, giving null while there is no owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace meow {

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

}  // namespace meow
