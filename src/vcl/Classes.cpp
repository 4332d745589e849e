// Ownership among components.
#include "Classes.h"

#include "FormReader.h"

#include <algorithm>

namespace vcl {

// Links owner and component both ways: a component enters its owner's list when built and leaves
// it when destroyed, after deleting everything it owns itself.
TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
    if (owner_ != nullptr) {
        owner_->Insert(this);
    }
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_ != nullptr) {
        owner_->Remove(this);
    }
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        // The destructor takes the component out of our list.
        delete components_.back();
    }
}

void TComponent::ReadProperty(TReader& reader, const FormProperty& property) {
    reader.UnknownProperty(ClassName(), property);
}

void TComponent::Remove(TComponent* component) {
    // Searched from the back, where DestroyComponents takes its next one. A reverse iterator's
    // base lies one past its element, hence the std::next before erasing.
    const auto it = std::find(components_.rbegin(), components_.rend(), component);
    if (it != components_.rend()) {
        components_.erase(std::next(it).base());
    }
}

} // namespace vcl
