#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "framework/FrameworkError.h"
#include "framework/PooledRef.h"

namespace OrvexGameUtils {

// Keeps the objects it handed out and the idle ones in two lists and moves objects between them; once grown,
// handing out and taking back allocate nothing. Plain objects are held by pointer (the pool owns them);
// scene objects by id, since their scene may destroy them first: such an entry reads as null, hooks are
// told null for it, and it is never handed out again.
template <class T>
class ObjectPoolBase {
public:
    using Entry = std::conditional_t<std::is_base_of_v<engine::Object, T>, PooledRef<T>, T*>;

    ObjectPoolBase() = default;
    explicit ObjectPoolBase(int initialCapacity) {
        usedList.reserve(static_cast<size_t>(std::max(initialCapacity, 0)));
        unusedList.reserve(static_cast<size_t>(std::max(initialCapacity, 0)));
    }
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    int Count() const { return static_cast<int>(usedList.size()); }
    int UnusedCount() const { return static_cast<int>(unusedList.size()); }
    int AllocatedCount() const { return Count() + UnusedCount(); }
    std::vector<Entry>& GetList() { return usedList; }
    Entry& operator[](int i) { return usedList[static_cast<size_t>(i)]; }

    T* Add(bool allowAllocation = true, int insertPos = -1) {
        DropDestroyedIdleAtEnd();
        if (unusedList.empty()) {
            if (!allowAllocation) return nullptr;
            Allocate(AllocatedCount() + 1);
        }
        T* obj = unusedList.back();
        unusedList.pop_back();
        OnUseObject(obj);
        if (insertPos < 0) {
            usedList.push_back(obj);
        } else {
            usedList.insert(
                usedList.begin() + std::min<size_t>(static_cast<size_t>(insertPos), usedList.size()), obj);
        }
        return obj;
    }

    // A ring of fixed size: with no idle object left, the oldest used one is recycled.
    T* AddCircular(bool atBegining) {
        if (unusedList.empty() && !usedList.empty()) RemoveAt(atBegining ? Count() - 1 : 0);
        return Add(false, atBegining ? 0 : -1);
    }

    void Remove(T* obj) {
        if (!obj) return;
        for (size_t i = 0; i < usedList.size(); ++i) {
            if (static_cast<T*>(usedList[i]) == obj) {
                RemoveAt(static_cast<int>(i));
                return;
            }
        }
    }

    void RemoveAt(int i) {
        if (i < 0 || i >= Count()) return;
        Entry entry = usedList[static_cast<size_t>(i)];
        usedList.erase(usedList.begin() + i);
        OnUnuseObeject(entry);
        unusedList.push_back(entry);
    }

    void Clear() {
        for (const Entry& entry : usedList) OnUnuseObeject(entry);
        unusedList.insert(unusedList.end(), usedList.begin(), usedList.end());
        usedList.clear();
    }

    void Trim(int maxCount, bool trimAtEnd) {
        int n = Count() - std::max(maxCount, 0);
        if (n <= 0) return;
        int start = trimAtEnd ? Count() - n : 0;
        for (int i = start; i < start + n; ++i) {
            const Entry& entry = usedList[static_cast<size_t>(i)];
            OnUnuseObeject(entry);
            unusedList.push_back(entry);
        }
        usedList.erase(usedList.begin() + start, usedList.begin() + start + n);
    }

    void EnsureCapacity(int count) {
        if (AllocatedCount() < count) Allocate(count);
    }

    void Allocate(int count) {
        count = std::max(count, 0);
        if (count == AllocatedCount()) return;
        if (count > AllocatedCount()) {
            Grow(count);
        } else {
            Shrink(count);
        }
    }

    void DestroyAll() { Allocate(0); }

protected:
    virtual T* CreateInternalObject() = 0;
    virtual void OnDestroyObject(T* obj) {}
    virtual void OnUseObject(T* obj) {}
    virtual void OnUnuseObeject(T* obj) {}

    std::vector<Entry> usedList;
    std::vector<Entry> unusedList;

private:
    // An idle object the scene destroyed cannot be handed out; it leaves the pool as a discarded one would.
    void DropDestroyedIdleAtEnd() {
        while (!unusedList.empty() && !static_cast<T*>(unusedList.back())) {
            unusedList.pop_back();
            OnDestroyObject(nullptr);
        }
    }

    void Grow(int count) {
        if (usedList.capacity() < static_cast<size_t>(count)) usedList.reserve(static_cast<size_t>(count));
        if (unusedList.capacity() < static_cast<size_t>(count))
            unusedList.reserve(static_cast<size_t>(count));
        for (int missing = count - AllocatedCount(); missing > 0; --missing) {
            T* obj = CreateInternalObject();
            if (!obj)
                throw FrameworkError("Could not create a new object pool element [" + engine::TypeName<T>() +
                                     "]!");
            unusedList.push_back(obj);
        }
    }

    void Shrink(int count) {
        while (Count() > count) {
            Entry entry = usedList.back();
            usedList.pop_back();
            OnUnuseObeject(entry);
            unusedList.push_back(entry);
        }
        while (AllocatedCount() > count) {
            Entry entry = unusedList.back();
            unusedList.pop_back();
            OnDestroyObject(entry);
        }
    }
};

}  // namespace OrvexGameUtils
