// The roots of the class library: objects, components that own components, and event types.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TReader;
struct FormProperty;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler: the object that raised the event is passed along.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component owns the components created with it as owner and destroys them, the last
// created first, when it is destroyed itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* Owner);
    ~TComponent() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The class name a stored description gives for this kind of component.
    virtual std::string_view ClassName() const { return "TComponent"; }
    // One property of a stored description; unknown ones are a read error.
    virtual void ReadProperty(TReader& reader, const FormProperty& property);
    // Called once every property of the component has been read.
    virtual void Loaded() {}
    // True while a stored description is being read into the component.
    bool Loading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }

protected:
    // Destroys every owned component, the last created first. Derived classes whose
    // components depend on resources they release themselves call it first.
    void DestroyComponents();

private:
    void Insert(TComponent* component) { components_.push_back(component); }
    void Remove(TComponent* component);

    std::string name_;
    bool loading_ = false;
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

} // namespace vcl
