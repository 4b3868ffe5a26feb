#pragma once

#include <ostream>
#include <string>
#include <string_view>

class GameObject;

// An object's tag: reads as a string, and tells the world when it changes, so the world keeps its
// tagged objects listed by tag and finds one (a ball asks for the board as it starts) without
// walking every object.
class ObjectTag {
public:
    static constexpr std::string_view untagged = "Untagged";

    explicit ObjectTag(GameObject& owner) : owner(owner) {}
    ObjectTag(const ObjectTag&) = delete;
    ObjectTag& operator=(std::string_view value);
    ObjectTag& operator=(const ObjectTag& other) { return *this = other.view(); }

    const std::string& str() const { return value; }
    std::string_view view() const { return value; }
    operator const std::string&() const { return value; }

    friend bool operator==(const ObjectTag& tag, std::string_view other) {
        return tag.value == other;
    }
    friend std::ostream& operator<<(std::ostream& out, const ObjectTag& tag) {
        return out << tag.value;
    }

private:
    GameObject& owner;
    std::string value{untagged};
};
