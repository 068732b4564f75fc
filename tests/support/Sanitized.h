#pragma once
// TAV_SANITIZED is defined in a build under the address or thread sanitizer, whose shadow
// memory does not fit the memory limits some tests set.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TAV_SANITIZED 1
#endif
#endif
