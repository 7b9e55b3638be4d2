#pragma once
// Whether this test build can cap a run's address space: AddressSanitizer and ThreadSanitizer
// reserve far more address space for their shadow memory than any cap leaves.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool address_space_can_be_capped = false;
#else
inline constexpr bool address_space_can_be_capped = true;
#endif
