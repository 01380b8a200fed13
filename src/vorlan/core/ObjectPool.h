#pragma once

#include "engine/Global.h"

#include <functional>
#include <memory>
#include <stack>
#include <vector>

namespace vusk::Vorlan {

/// Keeps idle objects for reuse, without limit. Whoever gets an object owns it until it is released, so none can be
/// released twice, and one that is never released is simply freed.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action onGet = {}, Action onRelease = {})
        : m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}

    /// The object released last, or a new one.
    std::unique_ptr<T> Get() {
        if (m_idle.empty()) {
            m_idle.push_back(std::make_unique<T>());
            ++m_countAll;
        }
        std::unique_ptr<T> object = std::move(m_idle.back());
        m_idle.pop_back();
        if (m_onGet) {
            m_onGet(*object);
        }
        return object;
    }

    /// Ignores null, which is what a second release of the same pointer passes.
    void Release(std::unique_ptr<T> object) {
        if (!object) {
            return;
        }
        if (m_onRelease) {
            m_onRelease(*object);
        }
        m_idle.push_back(std::move(object));
    }

    int CountAll() const { return m_countAll; }
    int CountInactive() const { return static_cast<int>(m_idle.size()); }
    int CountActive() const { return CountAll() - CountInactive(); }

private:
    std::vector<std::unique_ptr<T>> m_idle;
    Action m_onGet;
    Action m_onRelease;
    int m_countAll = 0;
};

/// The shared pool of scratch lists of T, which serve as stacks too. They come back empty, with their capacity kept.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get() { return engine::Global<ListPool>().m_pool.Get(); }
    static void Release(std::unique_ptr<List> list) { engine::Global<ListPool>().m_pool.Release(std::move(list)); }

private:
    ObjectPool<List> m_pool{{}, [](List& list) { list.clear(); }};
};

/// A stack that can be emptied without giving up its room.
template <class T>
class PooledStack : public std::stack<T, std::vector<T>> {
public:
    void Clear() { this->c.clear(); }
    std::size_t Capacity() const { return this->c.capacity(); }
};

/// The shared pool of scratch stacks of T, for walks that nest, such as the styles that open and close in a text.
/// They come back empty, with their room kept.
template <class T>
class StackPool {
public:
    using Stack = PooledStack<T>;

    static std::unique_ptr<Stack> Get() { return engine::Global<StackPool>().m_pool.Get(); }
    static void Release(std::unique_ptr<Stack> stack) { engine::Global<StackPool>().m_pool.Release(std::move(stack)); }

private:
    ObjectPool<Stack> m_pool{{}, [](Stack& stack) { stack.Clear(); }};
};

} // namespace vusk::Vorlan
