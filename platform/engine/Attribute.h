#pragma once

namespace Engine {

// The plain base of annotations that data and enumeration members carry (an annotation is found
// by its type, so the base only has to be polymorphic).
class Attribute {
public:
    virtual ~Attribute() = default;

protected:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
};

// The base of annotations that the editor reads when it shows a field for editing. The running
// game never reads them.
class PropertyAttribute : public Attribute {
protected:
    PropertyAttribute() = default;
};

}  // namespace Engine
