#pragma once
// The encoding, hashing and encryption helpers in one include: Base64 and its address-safe
// form, MD5 digests, unique ids, gzip-then-Base64, LZF blocks, tag cleaning, stream reading, AES, request
// field protection and secure-folder paths, and the key-value serialiser.
#include "core/AesCbc.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncDigest.h"
#include "core/EncFieldProtection.h"
#include "core/EncGzip.h"
#include "core/EncLzf.h"
#include "core/EncOutcome.h"
#include "core/EncSecurePath.h"
#include "core/EncStream.h"
#include "core/EncTags.h"
#include "core/EncUniqueName.h"
#include "core/EncUrlEscape.h"
#include "core/EncUtf8.h"
#include "core/SerializationDictionary.h"
