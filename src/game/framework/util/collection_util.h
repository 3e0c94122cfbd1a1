/*
 * Offers header-only templates for reading sequences and for changing vectors. The First and Last
 * queries take a pointer and check it, while the other queries take a reference. Max and Min share
 * one loop in Extreme and differ only in the comparison they pass. A query that finds nothing
 * gives a value-initialised result, except Average, which gives not-a-number.
 */
#pragma once
// A few one-pass sequence queries and list helpers. An absent source or predicate (a null
// pointer or an empty function) is reported to the caller as std::invalid_argument.
#include "engine/time/random.h"

#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

struct LinqEx {
    // Reference and const are removed, so queries return copies that outlive the source. For a
    // std::map the element is the pair of constant key and value.
    template <class Seq> using Element = std::decay_t<decltype(*std::begin(std::declval<Seq&>()))>;

    template <class Seq> static Element<Seq> FirstOrDefault(const Seq* source) {
        Require(source, "source is null");
        for (auto& e : *source)
            return e;
        // An empty source gives 0 for numbers and null for pointers, which cannot be told from a
        // real element of that value. The element type must be default-constructible.
        return {};
    }
    template <class Seq, class Pred>
    static Element<Seq> FirstOrDefault(const Seq* source, const Pred& predicate) {
        Require(source, "source is null");
        // Checked before the loop, so an empty function is reported even when the source has no
        // elements.
        RequireFn(predicate);
        for (auto& e : *source)
            if (predicate(e)) return e;
        return {};
    }
    // Kept by construction, not assignment: a map's entries have a constant key.
    template <class Seq> static Element<Seq> LastOrDefault(const Seq* source) {
        Require(source, "source is null");
        std::optional<Element<Seq>> last;
        // Runs forward to the end, so it also works for sequences that cannot be walked backwards.
        for (auto& e : *source)
            last.emplace(e);
        return last ? *last : Element<Seq>{};
    }
    template <class Seq, class Pred>
    static Element<Seq> LastOrDefault(const Seq* source, const Pred& predicate) {
        Require(source, "source is null");
        RequireFn(predicate);
        std::optional<Element<Seq>> last;
        // Each later match replaces the one before: {1, 2, 3, 4} with a test for even numbers
        // holds 2, then 4.
        for (auto& e : *source)
            if (predicate(e)) last.emplace(e);
        return last ? *last : Element<Seq>{};
    }
    // Stops at the first match; an empty sequence gives false.
    template <class Seq, class Pred> static bool Any(const Seq& coll, const Pred& predicate) {
        for (auto& e : coll)
            if (predicate(e)) return true;
        return false;
    }
    template <class Seq, class Pred> static Element<Seq> GetAny(const Seq& coll, const Pred& predicate) {
        for (auto& e : coll)
            if (predicate(e)) return e;
        return {};
    }
    // The first of equal keys wins.
    template <class Seq, class Sel> static auto Max(const Seq& source, const Sel& selector) {
        // Returns the largest key and not the element it came from. The strict comparison is what
        // keeps the first of equal keys.
        return Extreme(source, selector, [](const auto& a, const auto& b) { return a > b; });
    }
    template <class Seq, class Sel> static auto Min(const Seq& source, const Sel& selector) {
        return Extreme(source, selector, [](const auto& a, const auto& b) { return a < b; });
    }
    template <class Seq, class Sel> static auto Sum(const Seq& source, const Sel& selector) {
        // The sum has the type the selector returns, so that type must be wide enough for the
        // total.
        std::decay_t<decltype(selector(*std::begin(source)))> sum{};
        for (auto& e : source)
            sum += selector(e);
        return sum;
    }
    // 0 / 0 for an empty sequence: not a number.
    template <class Seq, class Sel> static auto Average(const Seq& source, const Sel& selector) {
        using V = std::decay_t<decltype(selector(*std::begin(source)))>;
        // Whole-number selectors are refused at compile time, since their division would drop the
        // fraction.
        static_assert(std::is_floating_point_v<V>);
        V sum{};
        V count{};
        for (auto& e : source) {
            sum += selector(e);
            count += V(1);
        }
        return count == V(0) ? std::numeric_limits<V>::quiet_NaN() : sum / count;
    }

private:
    template <class P> static void Require(const P* p, const char* message) {
        if (!p) throw std::invalid_argument(message);
    }
    template <class F> static void RequireFn(const F& f) {
        // Only types that convert to bool, such as std::function and function pointers, can be
        // empty and are tested. A lambda with captures does not convert, so for it this compiles
        // to nothing.
        if constexpr (std::is_constructible_v<bool, const F&>)
            if (!static_cast<bool>(f)) throw std::invalid_argument("predicate is null");
    }
    template <class Seq, class Sel, class Better>
    static auto Extreme(const Seq& source, const Sel& selector, Better better) {
        std::decay_t<decltype(selector(*std::begin(source)))> best{};
        // Needed because best starts at zero: for the keys -5 and -2, Max would otherwise return
        // 0. With it, -5 is taken first and -2 then beats it.
        bool first = true;
        for (auto& e : source) {
            auto key = selector(e);
            if (first || better(key, best)) best = key;
            first = false;
        }
        return best;
    }
};

struct CollectionUtil {
    // Forward Fisher-Yates: for i from 0 to n-2, swap i with a uniform pick in i..n-1.
    template <class T> static void Shuffle(std::vector<T>& ts) {
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty vector.
        for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
            // The pick includes i itself, so an element may stay where it is; without that some
            // orders could not come up. With 4 items and i = 1 it is 1, 2 or 3.
            auto j = static_cast<std::size_t>(
                eng::Random::Range(static_cast<int>(i), static_cast<int>(ts.size())));
            std::swap(ts[i], ts[j]);
        }
    }
    template <class T> static void AddUnique(std::vector<T>& target, const T& item) {
        // Null pointers are ignored and not stored; other types skip this test.
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            if (!item) return;
        // Searches the whole vector on each call, which keeps the order of insertion but grows
        // slow for long lists.
        for (auto& e : target)
            if (e == item) return;
        target.push_back(item);
    }
    // Copies the items, so the vector is unchanged and its first item leaves the queue first.
    template <class T> static std::queue<T> ListToQueue(const std::vector<T>& target) {
        std::queue<T> q;
        for (auto& e : target)
            q.push(e);
        return q;
    }
    // Appends without looking for duplicates, unlike AddUnique.
    template <class T> static void AddAndCreat(std::vector<T>& target, const T& item) {
        target.push_back(item);
    }
};

} // namespace game
