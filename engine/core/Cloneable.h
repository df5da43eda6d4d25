#pragma once

#include <memory>

namespace engine {

class Component;

// Gives a concrete component its Clone from its copy constructor:
//   class Brick : public engine::Cloneable<Brick, OrvexGameUtils::ComponentBase> { ... };
template <class Derived, class Base>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
