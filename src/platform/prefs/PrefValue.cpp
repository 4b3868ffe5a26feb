/*
 * Turns a value's type into the word saved beside it, which PreferenceFile matches against these
 * same names when loading.
 */
#include "platform/prefs/PrefValue.h"

std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
        case PrefType::Ints:
            return "ints";
        case PrefType::Bools:
            return "bools";
    }
    return "unknown";
}
