#pragma once

// std::visit with one lambda for each kind: std::visit(Overloaded{[](const A&) {...}, ...}, value).
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
