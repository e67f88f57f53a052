<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi_IN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>QZ Kelvarin is a Vedic Oracle based on the ancient text of Ramcharitramanas written by Saint Goswami Tulsidas. This Oracle gives you divinely inspired answers to your day-to-day problems. Find more Dunmere Softwares at %1.</source>
        <extracomment>%1 is the forum&apos;s host name.</extracomment>
        <translation>QZ Kelvarin संत गोस्वामी तुलसीदास रचित प्राचीन ग्रंथ रामचरितमानस पर आधारित एक वैदिक प्रश्नावली है। यह प्रश्नावली आपकी दिन-प्रतिदिन की समस्याओं के दैवी प्रेरणा से भरे उत्तर देती है। डनमियर के और सॉफ़्टवेयर %1 पर पाएँ।</translation>
    </message>
    <message>
        <source>Click here to visit %1</source>
        <extracomment>%1 is the forum&apos;s web address.</extracomment>
        <translation>%1 पर जाने के लिए यहाँ क्लिक करें</translation>
    </message>
    <message>
        <source>Home Business Opportunity. Start your own Internet business and make money online. Get this software fully branded for your website.</source>
        <translation>घर बैठे व्यापार का अवसर। अपना इंटरनेट व्यापार शुरू करें और ऑनलाइन कमाई करें। इस सॉफ़्टवेयर को पूरी तरह अपनी वेबसाइट के नाम से पाएँ।</translation>
    </message>
    <message>
        <source>Click here for more details</source>
        <translation>अधिक जानकारी के लिए यहाँ क्लिक करें</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>QZ Kelvarin: about</source>
        <translation>QZ Kelvarin: परिचय</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Application is already running</source>
        <translation>QZ Kelvarin पहले से चल रहा है</translation>
    </message>
    <message>
        <source>The web page could not be opened: its address is too long to hand to a web browser.

Please shorten what you typed and try again.</source>
        <translation>वेब पेज नहीं खुल सका: उसका पता इतना लंबा है कि उसे वेब ब्राउज़र को नहीं सौंपा जा सकता।

कृपया आपने जो लिखा है उसे छोटा करके फिर से प्रयास करें।</translation>
    </message>
    <message>
        <source>The web page at %1 could not be opened: its address is too long to hand to a web browser.

Please shorten what you typed and try again.</source>
        <extracomment>%1 is the host name of the web page.</extracomment>
        <translation>%1 का वेब पेज नहीं खुल सका: उसका पता इतना लंबा है कि उसे वेब ब्राउज़र को नहीं सौंपा जा सकता।

कृपया आपने जो लिखा है उसे छोटा करके फिर से प्रयास करें।</translation>
    </message>
    <message>
        <source>The web page could not be opened: no web browser could be started.

Please check that a web browser is installed and set as your default browser, then try again.</source>
        <translation>वेब पेज नहीं खुल सका: कोई भी वेब ब्राउज़र शुरू नहीं हो सका।

कृपया जाँच लें कि कोई वेब ब्राउज़र इंस्टॉल है और आपका डिफ़ॉल्ट ब्राउज़र चुना गया है, और फिर दोबारा प्रयास करें।</translation>
    </message>
    <message>
        <source>The web page at %1 could not be opened: no web browser could be started.

Please check that a web browser is installed and set as your default browser, then try again.</source>
        <extracomment>%1 is the host name of the web page.</extracomment>
        <translation>%1 का वेब पेज नहीं खुल सका: कोई भी वेब ब्राउज़र शुरू नहीं हो सका।

कृपया जाँच लें कि कोई वेब ब्राउज़र इंस्टॉल है और आपका डिफ़ॉल्ट ब्राउज़र चुना गया है, और फिर दोबारा प्रयास करें।</translation>
    </message>
</context>
<context>
    <name>Look</name>
    <message>
        <source>%1 v%2</source>
        <extracomment>The program&apos;s title: %1 is its name, %2 its version.</extracomment>
        <translation>%1 संस्करण %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>फ़ाइल (&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>बाहर निकलें (&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>सहायता (&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>ऑनलाइन सहायता (&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Visit Us Online</source>
        <translation>हमारी वेबसाइट पर आएँ (&amp;V)</translation>
    </message>
    <message>
        <source>Check for Software &amp;Update</source>
        <translation>अद्यतन की जाँच करें (&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About Software</source>
        <translation>सॉफ़्टवेयर के बारे में (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Donate</source>
        <translation>दान करें (&amp;D)</translation>
    </message>
    <message>
        <source>Symbol grid</source>
        <translation>प्रतीक तालिका</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>हाँ (&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>नहीं (&amp;N)</translation>
    </message>
</context>
<context>
    <name>Oracle</name>
    <message>
        <source>You will have good results in the task you take up.</source>
        <translation>आप जो कार्य हाथ में लेंगे, उसमें आपको अच्छा फल मिलेगा।</translation>
    </message>
    <message>
        <source>You are worried about your welfare. Go ahead and do not worry.</source>
        <translation>आप अपने कल्याण को लेकर चिंतित हैं। निश्चिंत होकर आगे बढ़ें।</translation>
    </message>
    <message>
        <source>You will not achieve success in your work. You may have to face failure.</source>
        <translation>आपको अपने कार्य में सफलता नहीं मिलेगी। असफलता का सामना करना पड़ सकता है।</translation>
    </message>
    <message>
        <source>The result will be excellent. You will achieve great success.</source>
        <translation>परिणाम उत्तम होगा। आपको बड़ी सफलता मिलेगी।</translation>
    </message>
    <message>
        <source>Result will be fruitful.</source>
        <translation>परिणाम फलदायी होगा।</translation>
    </message>
    <message>
        <source>This is not a good sign. Think before you take a step.</source>
        <translation>यह शुभ संकेत नहीं है। कोई भी कदम उठाने से पहले सोच लें।</translation>
    </message>
    <message>
        <source>The result will be auspicious.</source>
        <translation>परिणाम शुभ होगा।</translation>
    </message>
    <message>
        <source>There is some doubt in completion of this task. Have faith in God and everything will be fine.</source>
        <translation>इस कार्य के पूरा होने में कुछ संदेह है। प्रभु पर विश्वास रखें, सब मंगल होगा।</translation>
    </message>
    <message>
        <source>In Sita&apos;s worship of Gauri (Balakanda: 235.4.a)</source>
        <translation>सीता जी के गौरी-पूजन में (बालकाण्ड, दोहा 235, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>When Hanuman enters Lanka (Sundarakanda: 4.1.a)</source>
        <translation>हनुमान जी के लंका-प्रवेश के समय (सुन्दरकाण्ड, दोहा 4, चौपाई 1 क)</translation>
    </message>
    <message>
        <source>In communion (Satsangavarna) (Balakanda: 6.3.b)</source>
        <translation>सत्संग-वर्णन में (बालकाण्ड, दोहा 6, चौपाई 3 ख)</translation>
    </message>
    <message>
        <source>The holy company of the saints (Balakanda 1.4.a)</source>
        <translation>संतों का पावन समाज (बालकाण्ड, दोहा 1, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>This alludes to Hanuman&apos;s entry into Lanka (Sundarakanda: 4.1.a)</source>
        <translation>यह हनुमान जी के लंका-प्रवेश का प्रसंग है (सुन्दरकाण्ड, दोहा 4, चौपाई 1 क)</translation>
    </message>
    <message>
        <source>Mandodari bewailing the death of Ravana (Lankakanda: 103.4.a)</source>
        <translation>रावण की मृत्यु पर मन्दोदरी का विलाप (लंकाकाण्ड, दोहा 103, चौपाई 4 क)</translation>
    </message>
    <message>
        <source>Guru &apos;s blessing of Rama and Lakshamana (Balakanda: 236.2.b)</source>
        <translation>गुरु द्वारा श्रीराम-लक्ष्मण को आशीर्वाद (बालकाण्ड, दोहा 236, चौपाई 2 ख)</translation>
    </message>
    <message>
        <source>In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)</source>
        <translation>शिव-पार्वती संवाद में (बालकाण्ड, दोहा 51, चौपाई 4 क)</translation>
    </message>
</context>
<context>
    <name>QuestionDialog</name>
    <message>
        <source>Close your eyes and take a deep breath. Think of the problem on hand with a calm mind.</source>
        <translation>आँखें बंद करके गहरी साँस लें। शांत मन से अपनी समस्या पर विचार करें।</translation>
    </message>
    <message>
        <source>Let the QZ Kelvarin help you find the answer.</source>
        <translation>उत्तर पाने में QZ Kelvarin आपकी सहायता करेगा।</translation>
    </message>
    <message>
        <source>Life has many problems and issues. You may at times be confused on which path to choose.</source>
        <translation>जीवन में अनेक उलझनें आती हैं। कभी मार्ग चुनना कठिन हो जाता है।</translation>
    </message>
    <message>
        <source>Let the Oracle help you make the right decision.</source>
        <translation>सही निर्णय लेने में प्रश्नावली आपकी सहायता करेगी।</translation>
    </message>
    <message>
        <source>Concentrate on Lord Ram and click on the Oracle. Ask questions only in the form of Yes / No.</source>
        <translation>श्रीराम का ध्यान करके प्रश्नावली पर क्लिक करें। केवल हाँ / नहीं वाले प्रश्न पूछें।</translation>
    </message>
    <message>
        <source>Please Enter Your Question</source>
        <translation>कृपया अपना प्रश्न लिखें</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>QZ Kelvarin: question</source>
        <translation>QZ Kelvarin: प्रश्न</translation>
    </message>
</context>
<context>
    <name>ReferFriendWindow</name>
    <message>
        <source>Dunmere Softwares, such as this can be created and maintained only with your support. The best way to support Orlavane is to visit %1 regularly and take part in the discussions and other activities on the board.</source>
        <extracomment>%1 is the forum&apos;s domain name.</extracomment>
        <translation>डनमियर के ऐसे सॉफ़्टवेयर केवल आपके सहयोग से ही बनाए और चलाए जा सकते हैं। ऑर्लावेन को सहयोग देने का सबसे अच्छा तरीका है कि आप नियमित रूप से %1 पर आएँ और वहाँ की चर्चाओं व अन्य गतिविधियों में भाग लें।</translation>
    </message>
    <message>
        <source>Visit %1 regularly. Support %1 by taking part in the discussions and other activities. These softwares cannot be supported and maintained, without you regularly visiting %1</source>
        <extracomment>%1 is the forum&apos;s domain name.</extracomment>
        <translation>नियमित रूप से %1 पर आएँ। वहाँ की चर्चाओं और अन्य गतिविधियों में भाग लेकर %1 को सहयोग दें। आपके नियमित रूप से %1 पर आए बिना इन सॉफ़्टवेयर को न तो चलाया जा सकता है, न ही बनाए रखा जा सकता है।</translation>
    </message>
    <message>
        <source>%1 is a FREE online discussion forum for all things mystic. To help %1 develop and maintain this software visit Orlavane regularly.</source>
        <extracomment>%1 is the forum&apos;s domain name.</extracomment>
        <translation>%1 रहस्य-विद्याओं से जुड़ी हर बात पर एक निःशुल्क ऑनलाइन चर्चा मंच है। इस सॉफ़्टवेयर को विकसित करने और चलाए रखने में %1 की सहायता के लिए नियमित रूप से ऑर्लावेन पर आएँ।</translation>
    </message>
    <message>
        <source>%1 needs your help. All you need to do is visit %1 regularly and take part in the various discussions and activites to help us maintain and develop more Dunmere Softwares.</source>
        <extracomment>%1 is the forum&apos;s domain name.</extracomment>
        <translation>%1 को आपकी सहायता चाहिए। आपको बस इतना करना है कि नियमित रूप से %1 पर आएँ और वहाँ की विभिन्न चर्चाओं व गतिविधियों में भाग लें, ताकि हम डनमियर के और सॉफ़्टवेयर बना सकें और उन्हें चलाए रख सकें।</translation>
    </message>
    <message>
        <source>If you have enjoyed this software you will surely be interested in our other Dunmere Softwares. From a single software, we have now grown to become the world’s largest resource of dunmere softwares. Be it astrology, psychic, tarot, numerology or occult, we have programs in all fields thus giving our users a wide choice depending on their interests.</source>
        <translation>यदि आपको यह सॉफ़्टवेयर अच्छा लगा है, तो हमारे दूसरे डनमियर सॉफ़्टवेयर भी आपको अवश्य पसंद आएँगे। एक सॉफ़्टवेयर से शुरू करके आज हम डनमियर सॉफ़्टवेयर का विश्व का सबसे बड़ा भंडार बन गए हैं। ज्योतिष हो, अतींद्रिय ज्ञान, टैरो, अंक ज्योतिष या गूढ़ विद्याएँ, हर क्षेत्र में हमारे सॉफ़्टवेयर हैं, जिससे हमारे उपयोगकर्ता अपनी रुचि के अनुसार चुन सकते हैं।</translation>
    </message>
    <message>
        <source>All the programs in the Dunmere Softwares suite are simple and easy to use. They are not only fun to use but also very informative. Try them out today and share your experience with your friends and family. </source>
        <translation>डनमियर सॉफ़्टवेयर संग्रह के सभी सॉफ़्टवेयर सरल हैं और इन्हें चलाना आसान है। ये मनोरंजक होने के साथ-साथ बहुत ज्ञानवर्धक भी हैं। आज ही इन्हें आज़माएँ और अपना अनुभव अपने मित्रों और परिवार के साथ बाँटें। </translation>
    </message>
    <message>
        <source>Click Here To Visit %1 Now</source>
        <extracomment>%1 is the forum&apos;s host name.</extracomment>
        <translation>अभी %1 पर जाने के लिए यहाँ क्लिक करें</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>बाहर निकलें (&amp;X)</translation>
    </message>
    <message>
        <source>Refer A Friend</source>
        <translation>मित्र को बताएँ</translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation>आपका नाम</translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation>आपका ई-मेल पता</translation>
    </message>
    <message>
        <source>Friend&apos;s Name</source>
        <translation>मित्र का नाम</translation>
    </message>
    <message>
        <source>Friend&apos;s Email Address</source>
        <translation>मित्र का ई-मेल पता</translation>
    </message>
    <message>
        <source>Refer A Friend &amp;Now</source>
        <translation>अभी मित्र को बताएँ (&amp;N)</translation>
    </message>
    <message>
        <source>Download Dunmere Softwares</source>
        <translation>डनमियर सॉफ़्टवेयर डाउनलोड करें</translation>
    </message>
    <message>
        <source>Click Here To Visit Dunmere Softwares</source>
        <translation>डनमियर सॉफ़्टवेयर देखने के लिए यहाँ क्लिक करें</translation>
    </message>
    <message>
        <source>Email Address Cannot Contain Space</source>
        <translation>ई-मेल पते में रिक्त स्थान नहीं हो सकता</translation>
    </message>
    <message>
        <source>QZ Kelvarin: refer a friend</source>
        <translation>QZ Kelvarin: मित्र को बताएँ</translation>
    </message>
</context>
<context>
    <name>ReferralPlaceholder</name>
    <message>
        <source>Your Name</source>
        <translation>आपका नाम</translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation>आपका ई-मेल पता</translation>
    </message>
    <message>
        <source>Your Message</source>
        <translation>आपका संदेश</translation>
    </message>
    <message>
        <source>Friend&apos;s Name</source>
        <translation>मित्र का नाम</translation>
    </message>
    <message>
        <source>Friend&apos;s Email Address</source>
        <translation>मित्र का ई-मेल पता</translation>
    </message>
</context>
<context>
    <name>ReferralRequest</name>
    <message>
        <source>Please Enter Your Name</source>
        <translation>कृपया अपना नाम लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Email</source>
        <translation>कृपया अपना ई-मेल पता लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Message</source>
        <translation>कृपया अपना संदेश लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Friend&apos;s Name</source>
        <translation>कृपया अपने मित्र का नाम लिखें</translation>
    </message>
    <message>
        <source>Please Enter Your Friend&apos;s Email</source>
        <translation>कृपया अपने मित्र का ई-मेल पता लिखें</translation>
    </message>
    <message>
        <source>Please Enter Distinct Email Addresses</source>
        <translation>कृपया दो अलग-अलग ई-मेल पते लिखें</translation>
    </message>
    <message>
        <source>Please Enter Proper Email Address</source>
        <translation>कृपया सही ई-मेल पता लिखें</translation>
    </message>
</context>
<context>
    <name>ResultPage</name>
    <message>
        <source>The Most Popular Online Dunmere Discussion Forum. Click Here To Visit %1 Now.</source>
        <translation>सबसे लोकप्रिय ऑनलाइन डनमियर चर्चा मंच। अभी पधारने के लिए यहाँ क्लिक करें:
%1</translation>
    </message>
    <message>
        <source>Kelvarin is a Vedic Oracle based on the religious book &apos;Ram Charit Manas&apos; by poet %1.</source>
        <translation>Kelvarin कवि %1 रचित धर्मग्रंथ &apos;रामचरितमानस&apos; पर आधारित एक वैदिक प्रश्नावली है।</translation>
    </message>
    <message>
        <source>Goswami Tulsidas</source>
        <translation>गोस्वामी तुलसीदास</translation>
    </message>
    <message>
        <source>You can use this oracle as a guide to solve your problems and find a solution.</source>
        <translation>अपनी समस्याओं का समाधान पाने में आप इस प्रश्नावली को मार्गदर्शक बना सकते हैं।</translation>
    </message>
    <message>
        <source>Chaupai in Hindi and English with Translation.</source>
        <translation>हिंदी में चौपाई, अंग्रेज़ी अर्थ सहित।</translation>
    </message>
    <message>
        <source>Your Query</source>
        <translation>आपका प्रश्न</translation>
    </message>
    <message>
        <source>Result of Your Query</source>
        <translation>आपके प्रश्न का फल</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>संदर्भ</translation>
    </message>
    <message>
        <source>Your Question Will Be Here</source>
        <translation>आपका प्रश्न यहाँ दिखेगा</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>वापस (&amp;B)</translation>
    </message>
    <message>
        <source>Home Business Opportunity. Start your own Internet business and make money online. Get this software fully branded for your website. Click here for more details.</source>
        <translation>घर बैठे व्यापार का अवसर। अपना इंटरनेट व्यापार शुरू करें और ऑनलाइन कमाई करें। इस सॉफ़्टवेयर को पूरी तरह अपनी वेबसाइट के नाम से पाएँ। अधिक जानकारी के लिए यहाँ क्लिक करें।</translation>
    </message>
    <message>
        <source>Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site&apos;s name &amp;  link here. See &quot;Help&quot; for details. Click Here for more info on co-branding.</source>
        <translation>अपनी साइट के लिए इस सॉफ़्टवेयर पर अपना नाम लगवाएँ। पाठकों का जुड़ाव और साइट पर आवाजाही बढ़ाएँ। अपनी साइट का नाम व लिंक यहाँ लगाएँ। विवरण &quot;सहायता&quot; में देखें। अधिक जानकारी के लिए यहाँ क्लिक करें।</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>फल</translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation>विज्ञापन</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>प्रतिलिपि बनाएँ (&amp;C)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SymbolGrid</name>
    <message>
        <source>vowel sign aa</source>
        <translation>आ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign i</source>
        <translation>इ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign ii</source>
        <translation>ई की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign u</source>
        <translation>उ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign uu</source>
        <translation>ऊ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign e</source>
        <translation>ए की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign ai</source>
        <translation>ऐ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign o</source>
        <translation>ओ की मात्रा</translation>
    </message>
    <message>
        <source>vowel sign au</source>
        <translation>औ की मात्रा</translation>
    </message>
    <message>
        <source>anusvara</source>
        <translation>अनुस्वार</translation>
    </message>
    <message>
        <source>candrabindu</source>
        <translation>चंद्रबिंदु</translation>
    </message>
    <message>
        <source>sign</source>
        <translation>चिह्न</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>प्रतीक</translation>
    </message>
    <message>
        <source>%1, row %2, column %3</source>
        <translation>%1, पंक्ति %2, स्तंभ %3</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Minimize</source>
        <translation>छोटा करें</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>बंद करें</translation>
    </message>
</context>
<context>
    <name>UpdateReminder</name>
    <message>
        <source>There maybe an update to this software available
Do you want to check for an update?</source>
        <translation>इस सॉफ़्टवेयर का नया संस्करण उपलब्ध हो सकता है
क्या आप अद्यतन की जाँच करना चाहेंगे?</translation>
    </message>
</context>
<context>
    <name>VerseCard</name>
    <message>
        <source>Verse card</source>
        <translation>चौपाई का चित्र</translation>
    </message>
</context>
</TS>
