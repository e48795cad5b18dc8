// The game's growable array: a buffer, a count and a capacity, with a growth rule of its own that
// starts small arrays with room for 33 elements and grows by about 1.375 times. Appends report a
// failed allocation by returning -1 (or null) and leave the array as it was; nothing here throws
// except the copy and fill constructors, which have no other way to fail.
//
// Elements are moved as C++ objects, never as bytes, so any movable type can live here. For pointer
// elements the array owns the pointers only, unless its owner calls DeleteAll.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class kaArray {
public:
    kaArray() = default;
    // Capacity exactly the other's count. Throws std::bad_alloc when memory runs out, having
    // destroyed the copies it had made.
    kaArray(const kaArray& other);
    kaArray(kaArray&& other) noexcept { Swap(other); }
    // `count` copies of `value`; throws as the copy constructor does.
    kaArray(uint32_t count, const T& value);
    ~kaArray() { Destroy(); }

    // Copy and swap: when the copy fails this array is unchanged.
    kaArray& operator=(const kaArray& other);
    kaArray& operator=(kaArray&& other) noexcept;

    uint32_t GetCount() const { return count; }
    uint32_t GetCapacity() const { return capacity; }
    bool IsEmpty() const { return count == 0; }

    // The index must be below GetCount().
    T& operator[](uint32_t index) {
        assert(index < count);
        return data[index];
    }
    const T& operator[](uint32_t index) const {
        assert(index < count);
        return data[index];
    }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }

    // The new element's index, or -1 when memory ran out.
    int32_t PushBack(const T& value) { return IndexOfSlot(AppendSlot(value)); }
    int32_t PushBack(T&& value) { return IndexOfSlot(AppendSlot(std::move(value))); }
    // Builds a new last element from `arguments` and gives its address; null when memory ran out.
    template <typename... Arguments>
    T* AppendSlot(Arguments&&... arguments);
    // The index of the first element equal to `value`, else that of `value` appended (or -1).
    int32_t AddUnique(const T& value);
    // The index of the first element equal to `value`; -1 when there is none.
    int32_t IndexOf(const T& value) const;

    // Destroys the element and moves the later ones down by one. The index must be valid.
    void RemoveAt(uint32_t index);
    // RemoveAt the last element; nothing on an empty array.
    void RemoveLast();
    // The last element, removed. The array must not be empty.
    T PopBack();

    // Destroys every element and frees the buffer.
    void Clear();
    // Capacity max(`newCapacity`, `newCount`), count `newCount`: elements beyond the new count are
    // destroyed, new places are value-initialised, the rest keep their values. Reallocate(capacity,
    // 0) empties the array and keeps its buffer for reuse. False when memory ran out; the elements
    // are then as they were.
    bool Reallocate(uint32_t newCapacity, uint32_t newCount);

    // For arrays of owned pointers: deletes every pointee through its destructor, then Clear.
    void DeleteAll() requires std::is_pointer_v<T>;

private:
    // Raw storage for `size` elements, freed unless adopted; null elements when memory ran out.
    struct Buffer {
        explicit Buffer(uint32_t size);
        ~Buffer();
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        T* elements = nullptr;
        uint32_t size;
    };

    // The growth rule: n + 3n/8 + 32 for n needed elements.
    static uint32_t GrownCapacity(uint32_t needed);
    // Builds the `first` elements of this array in `buffer`, which has room for them; throws what the
    // element constructors throw, having destroyed what it built.
    void RelocateInto(T* buffer, uint32_t first);
    // Destroys every element left in the old buffer, which then gives way to `buffer`.
    void Adopt(Buffer& buffer);
    void Destroy();
    void FreeBuffer();
    void Swap(kaArray& other) noexcept;
    int32_t IndexOfSlot(const T* element) const {
        return element ? static_cast<int32_t>(element - data) : -1;
    }

    T* data = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

template <typename T>
kaArray<T>::kaArray(const kaArray& other) {
    if (this == &other || other.count == 0)
        return;
    Buffer copies(other.count);
    if (!copies.elements)
        throw std::bad_alloc();
    std::uninitialized_copy(other.begin(), other.end(), copies.elements);
    Adopt(copies);
    count = other.count;
}

template <typename T>
kaArray<T>::kaArray(uint32_t fillCount, const T& value) {
    if (fillCount == 0)
        return;
    Buffer copies(fillCount);
    if (!copies.elements)
        throw std::bad_alloc();
    std::uninitialized_fill_n(copies.elements, fillCount, value);
    Adopt(copies);
    count = fillCount;
}

template <typename T>
kaArray<T>& kaArray<T>::operator=(const kaArray& other) {
    if (this != &other) {
        kaArray copy(other);
        Swap(copy);
    }
    return *this;
}

template <typename T>
kaArray<T>& kaArray<T>::operator=(kaArray&& other) noexcept {
    if (this != &other) {
        kaArray taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

template <typename T>
template <typename... Arguments>
T* kaArray<T>::AppendSlot(Arguments&&... arguments) {
    try {
        if (count < capacity) {
            T* element = std::construct_at(data + count, std::forward<Arguments>(arguments)...);
            ++count;
            return element;
        }
        if (count == UINT32_MAX)
            return nullptr;
        // The new element is built before the old ones move, since the arguments may refer to them.
        const uint32_t size = GrownCapacity(count + 1);
        Buffer grown(size);
        if (!grown.elements)
            return nullptr;
        T* element = std::construct_at(grown.elements + count, std::forward<Arguments>(arguments)...);
        try {
            RelocateInto(grown.elements, count);
        } catch (...) {
            std::destroy_at(element);
            throw;
        }
        Adopt(grown);
        ++count;
        return element;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <typename T>
int32_t kaArray<T>::AddUnique(const T& value) {
    const int32_t found = IndexOf(value);
    return found >= 0 ? found : PushBack(value);
}

template <typename T>
int32_t kaArray<T>::IndexOf(const T& value) const {
    const T* found = std::find(begin(), end(), value);
    return found == end() ? -1 : static_cast<int32_t>(found - data);
}

template <typename T>
void kaArray<T>::RemoveAt(uint32_t index) {
    assert(index < count);
    std::move(data + index + 1, data + count, data + index);
    std::destroy_at(data + count - 1);
    --count;
}

template <typename T>
void kaArray<T>::RemoveLast() {
    if (count > 0)
        RemoveAt(count - 1);
}

template <typename T>
T kaArray<T>::PopBack() {
    assert(count > 0);
    T last = std::move(data[count - 1]);
    RemoveLast();
    return last;
}

template <typename T>
void kaArray<T>::Clear() {
    Destroy();
    data = nullptr;
    count = capacity = 0;
}

template <typename T>
bool kaArray<T>::Reallocate(uint32_t newCapacity, uint32_t newCount) {
    const uint32_t size = std::max(newCapacity, newCount);
    if (size == 0) {
        Clear();
        return true;
    }
    try {
        if (size != capacity) {
            Buffer resized(size);
            if (!resized.elements)
                return false;
            const uint32_t kept = std::min(newCount, count);
            RelocateInto(resized.elements, kept);
            Adopt(resized);
            count = kept;
        } else if (newCount < count) {
            std::destroy(data + newCount, data + count);
            count = newCount;
        }
        const uint32_t kept = count;
        try {
            for (; count < newCount; ++count)
                std::construct_at(data + count);
        } catch (...) {
            std::destroy(data + kept, data + count);
            count = kept;
            throw;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <typename T>
void kaArray<T>::DeleteAll() requires std::is_pointer_v<T> {
    for (T pointee : *this)
        delete pointee;
    Clear();
}

template <typename T>
uint32_t kaArray<T>::GrownCapacity(uint32_t needed) {
    constexpr uint64_t kHeadroom = 32;
    const uint64_t grown = uint64_t{needed} + (uint64_t{3} * needed) / 8 + kHeadroom;
    return static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX));
}

template <typename T>
void kaArray<T>::RelocateInto(T* buffer, uint32_t first) {
    // A move that may throw would leave both buffers half-filled; such types are copied instead.
    if constexpr (std::is_nothrow_move_constructible_v<T> || !std::is_copy_constructible_v<T>)
        std::uninitialized_move(data, data + first, buffer);
    else
        std::uninitialized_copy(data, data + first, buffer);
}

template <typename T>
void kaArray<T>::Adopt(Buffer& buffer) {
    Destroy();
    data = std::exchange(buffer.elements, nullptr);
    capacity = buffer.size;
}

template <typename T>
kaArray<T>::Buffer::Buffer(uint32_t bufferSize) : size(bufferSize) {
    try {
        elements = std::allocator<T>().allocate(size);
    } catch (const std::bad_alloc&) {
        elements = nullptr;
    }
}

template <typename T>
kaArray<T>::Buffer::~Buffer() {
    if (elements)
        std::allocator<T>().deallocate(elements, size);
}

template <typename T>
void kaArray<T>::Destroy() {
    std::destroy(data, data + count);
    FreeBuffer();
}

template <typename T>
void kaArray<T>::FreeBuffer() {
    if (data)
        std::allocator<T>().deallocate(data, capacity);
}

template <typename T>
void kaArray<T>::Swap(kaArray& other) noexcept {
    std::swap(data, other.data);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
}
